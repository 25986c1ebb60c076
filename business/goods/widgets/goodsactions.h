#pragma once
#include <QString>

class QWidget;
class TSQLDATA;
class IniFile;

// The goods frame of the work area held by holder (made on first use, lists refilled each time):
// the receiving frame or the quick invoice. The INI file gives the receiving frame its
// [OBCHOD] folder of shop files and photo pattern.
QWidget *GoodsFrameIn(QWidget *holder, bool receiving, TSQLDATA &db, const IniFile *ini);

// "Přiřazení zboží": asks for the store, then moves the goods of settled proformas; the window's
// caption shows the progress and is restored after.
void RunGoodsAssignment(QWidget *window, TSQLDATA &db);

// "Tisk sestavy pro Českou Poštu": the window of invoices to send, with the INI's template path.
void ShowPostalReport(QWidget *parent, TSQLDATA &db, const IniFile *ini);
