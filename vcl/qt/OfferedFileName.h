// The file a dialog offers for a new document: in the folder saved to last, else the user's
// pictures folder, else the home folder, under a name not yet taken there, so that accepting
// the dialog as it opens never replaces a file.
#pragma once

#include <QString>

// "FOLDER/STEM.SUFFIX", or "FOLDER/STEM-2.SUFFIX", "-3" and on where that is taken.
QString OfferedFileName(const QString& stem, const QString& suffix);

// Notes the folder of a file just written, for the next offer.
void NoteSavedFile(const QString& path);

// The first free name in folder, as OfferedFileName finds it.
QString FreeFileName(const QString& folder, const QString& stem, const QString& suffix);
