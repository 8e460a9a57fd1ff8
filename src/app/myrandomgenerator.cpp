#include "myrandomgenerator.h"

MyRandomGenerator::MyRandomGenerator(QObject *parent) : QObject(parent)
{
    std::random_device device;
    m_engine.seed(device());
}

int MyRandomGenerator::getRandomNumber(int low, int high)
{
    std::uniform_int_distribution<int> distribution(low, high);
    return distribution(m_engine);
}
