#pragma once
// MoneyType: the size of a coin pile.

enum class MoneyType { _little = 0, _middling = 1, _many = 2 };
