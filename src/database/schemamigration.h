#pragma once
// Numbered schema steps of the user database: step N takes a file from "PRAGMA user_version" N to
// N+1. Each step, together with its version write, is one transaction, so a process that dies in
// the middle of a migration leaves the file at the last finished step.

#include <functional>

class QSqlDatabase;

class SchemaMigration
{
public:
    static constexpr int currentVersion = 32;

    // Brings the file behind db (a connection of the calling thread) to the current version and
    // records the history row count and highest row id. Runs of several threads never overlap.
    static void verifyDBversion(QSqlDatabase &db);

    // Called inside each step's transaction just before its version write (for crash tests).
    static void setStepHook(std::function<void(int step)> hook);

private:
    SchemaMigration() = delete;
};
