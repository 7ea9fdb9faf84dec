// Where a new file is offered: in the folder saved to last, else the user's pictures folder,
// else the home folder, under a name not yet taken there, so that accepting a save or a print
// to a file as its dialog opens never replaces a file.
#pragma once

#include <QString>

// The folder saved to last while it is still there; else the pictures folder, which follows
// XDG_PICTURES_DIR, where it exists; else home.
QString OfferFolder();

// "FOLDER/STEM.SUFFIX", or "FOLDER/STEM-2.SUFFIX", "-3" and on where that is taken, in
// OfferFolder().
QString OfferedFileName(const QString& stem, const QString& suffix);

// Notes the folder of a file just chosen to write, for the next offer.
void NoteSavedFile(const QString& path);
