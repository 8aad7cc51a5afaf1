#pragma once
#include <QImage>
#include <QString>

#include <functional>
#include <vector>

// One picture of the program: its file name without extension and the routine that draws it.
struct Drawing {
    QString name;
    std::function<QImage()> draw;
};

// Every picture, each drawn on the colour of the place where the program shows it.
std::vector<Drawing> AllDrawings();
