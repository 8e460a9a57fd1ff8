#pragma once
// Uniform random integers from a closed range, seeded once from the system's random source.

#include <QObject>

#include <random>

class MyRandomGenerator : public QObject
{
public:
    explicit MyRandomGenerator(QObject *parent = nullptr);

    // low <= result <= high; the caller keeps low <= high
    int getRandomNumber(int low, int high);

private:
    std::mt19937 m_engine;
};
