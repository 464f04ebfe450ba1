// The display settings: built-in defaults, the three settings files and the push of the values
// into the views. The files live in the user's configuration folder; a file the user does not have
// yet is read from the program's folder, so an installation can ship its own defaults.

#include "main/TMainForm.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

std::string TMainForm::UserSettingsFolder()
{
    return (QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/KORVAL").toStdString();
}

std::string TMainForm::DisplayFileToRead(const char* fileName) const
{
    const QString user = QString::fromStdString(UserSettingsFolder()) + '/' + fileName;
    if (QFileInfo::exists(user)) return user.toStdString();
    return (QCoreApplication::applicationDirPath() + '/' + fileName).toStdString();
}

std::string TMainForm::DisplayFileToWrite(const char* fileName) const { return UserSettingsFolder() + '/' + fileName; }

void TMainForm::SetDisplaySizeDefaults()
{
    MinElementLength = 0.001;
    SetSizeDefaults();
    ReadDisplaySizes();
    PushDisplaySizes();
}

void TMainForm::SetDisplaySwitchDefaults()
{
    SetSwitchDefaults();
    ReadDisplayItems();
    PushDisplayFlags();
}

void TMainForm::SetDisplayColorDefaults() { SetColorDefaults(); }

void TMainForm::ReadDisplayColors() { ReadColorFile(DisplayFileToRead(ColorFileName)); }

void TMainForm::ReadDisplaySizes() { ReadSizeFile(DisplayFileToRead(SizeFileName)); }

void TMainForm::ReadDisplayItems() { ReadItemFile(DisplayFileToRead(ItemFileName)); }

// A settings file that cannot be written is passed over: the values stay for this run.
void TMainForm::WriteDisplayColors()
{
    QDir().mkpath(QString::fromStdString(UserSettingsFolder()));
    WriteColorFile(DisplayFileToWrite(ColorFileName));
}

void TMainForm::WriteDisplaySizes()
{
    QDir().mkpath(QString::fromStdString(UserSettingsFolder()));
    WriteSizeFile(DisplayFileToWrite(SizeFileName));
}

void TMainForm::WriteDisplayItems()
{
    QDir().mkpath(QString::fromStdString(UserSettingsFolder()));
    WriteItemFile(DisplayFileToWrite(ItemFileName));
}

// The views draw with the main window's colours, read afresh at every paint; the stores keep no
// copies of them.
void TMainForm::PushDisplayColors() {}

void TMainForm::PushDisplaySizes()
{
    UpdateDerivedSizes();
    if (PlaneView != nullptr) PlaneView->SetLabelFontHeights(NodeInfoTagSize, ElementInfoTagSize);
    if (View3D != nullptr) View3D->SetLabelFontHeights(NodeInfoTagSize, ElementInfoTagSize);
}
