#pragma once
// Reading of the program's argument list, shared by the start-up and by the running instance
// that receives a later start's arguments.
//
// Every element, the program path included, is tested with case-sensitive "begins with" tests;
// an element taken as the value of the switch before it ("-instance x", "-acf x", "tel 201") is
// not tested again as a switch.

#include <QCoreApplication>
#include <QList>
#include <QString>
#include <QStringList>

class CommandLine
{
    Q_DECLARE_TR_FUNCTIONS(CommandLine)
public:
    struct CallRequest
    {
        QString protocol; // "TEL", "CALLTO", "SIP"
        QString number;   // empty when the value was not a dial string
        QString link;     // the element (and its value) as given, plain text
        QString error;    // why the link is not dialled, plain text for the user; empty when number is set
    };

    bool hasInstanceName = false;
    QString instanceName;
    bool kill = false;
    bool noUpdate = false;
    bool debugOn = false;
    bool callCentreView = false;
    bool transfer = false;
    bool cameraOverride = false;
    bool noWatchdog = false;
    bool hasAec = false;
    QString aec;
    bool hasVlcArgs = false;
    QString vlcArgs;
    bool hasLanguage = false;
    QString language;
    bool cleanRegistry = false; // the elements after it are not read
    bool hasConfigFile = false;
    QString configFile; // the last "-acf" wins
    QList<CallRequest> calls;

    bool callRequested() const { return !calls.isEmpty(); }

    static CommandLine parse(const QStringList &arguments);
    // digits, "+", "*" and "#" only, at least one character
    static bool isDialString(const QString &text);
    // the number of a telephone link: percent-decoded, without a leading "//", cleaned as every
    // number to be dialled is (DialString); empty when it is not dialable or longer than
    // maxLinkNumberLength characters
    static QString dialStringOf(const QString &value);
    // The number of a link's value as dialStringOf, for its protocol: of a SIP address
    // ("205@pbx.example.com;transport=tcp") the user part before the "@" is the number; the host
    // is not looked at (the program has one PBX). *error (plain text) says why when it is empty.
    static QString linkNumber(const QString &protocol, const QString &value, const QString &link,
                              QString *error = nullptr);
    static constexpr int maxLinkNumberLength = 64;
    // how much of a refused link a message quotes
    static constexpr int maxQuotedLinkLength = 60;
};
