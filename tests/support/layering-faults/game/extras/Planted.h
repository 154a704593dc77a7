#pragma once
// planted: a folder of game/ that is no room
