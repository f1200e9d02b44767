// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The refresh of Trucks.txt from the truck-list server at start, and the
// check of the server's Last-Modified date against TruckDate. The window
// layer runs these steps and shows their texts; nothing here shows anything.

#include <QString>

class HttpClient;

// The largest truck list that the refresh takes.
inline constexpr qsizetype MaxTruckListBytes = 1024 * 1024;

// "https://" + host + "/mymods/Trucks.txt"; empty when no host is set,
// which means that start-up makes no request.
QString truckListUrl(const QString& host);

// Downloads the list and only then replaces Trucks.txt in the program's
// folder with the received bytes, so a failed download or write leaves the
// old file untouched; so does an answer that is no truck list
// (checkTruckListBody). Throws TrinketeerError.
void downloadTruckList(HttpClient& client, const QString& url, const QString& programFolder);

// Throws TrinketeerError naming url and saying why, when body cannot be a
// truck list: empty, over 1 MiB, not text in the system's encoding for truck
// lists, or holding markup (an error page served with 200).
void checkTruckListBody(const QByteArray& body, const QString& url);

// The server's Last-Modified value for the list, trimmed; empty if the
// answer has none. Throws TrinketeerError, also for a redirect answer.
QString fetchTruckDate(HttpClient& client, const QString& url);

// Whether the update notice is due: the fetched value is present and is
// not exactly the date seen last time (an older date counts too).
bool truckDateChanged(const QString& current, const QString& fetched);

// The update dialog's status texts.
QString downloadingText();
QString downloadedText();
