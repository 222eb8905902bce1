#!/usr/bin/python3
"""Writes a group list of N students as a spreadsheet for bench/workbook.sh: a title
row, a header (№, ФИО, Курс, Группа, five grades, a date of birth, an average) and N
rows of 11 cells, as openpyxl writes an .xlsx; then the same saved by LibreOffice Calc
as .xlsx and .ods (Debian: python3-openpyxl, libreoffice-calc-nogui).

    make_table.py N DIR     makes DIR/table-openpyxl.xlsx, table-libreoffice.xlsx, .ods
"""

import datetime
import os
import random
import sys

import openpyxl

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests",
                                "fixtures", "workbook"))
from make_fixtures import libreoffice  # noqa: E402  (the fixtures' way to run LibreOffice)

SURNAMES = ["Абрамова", "Борисов", "Васильева", "Григорьев", "Дмитриева", "Ёлкин", "Жукова"]
NAMES = ["Анна", "Илья", "Мария", "Пётр", "Ольга", "Сергей", "Дарья"]
PATRONYMICS = ["Сергеевна", "Петрович", "Олеговна", "Ильич", "Андреевна", "Иванович"]


def make_openpyxl(count, path):
    rng = random.Random(count)
    book = openpyxl.Workbook(write_only=True)
    sheet = book.create_sheet("Лист1")
    sheet.append(["Список группы 21"])
    sheet.append(["№", "ФИО", "Курс", "Группа", "Оценка 1", "Оценка 2", "Оценка 3",
                  "Оценка 4", "Оценка 5", "Дата рождения", "Средний балл"])
    for n in range(1, count + 1):
        grades = [rng.randint(2, 5) for _ in range(5)]
        name = " ".join([rng.choice(SURNAMES), rng.choice(NAMES), rng.choice(PATRONYMICS)])
        born = datetime.date(2005, 1, 1) + datetime.timedelta(days=rng.randint(0, 1500))
        sheet.append([n, name, rng.randint(1, 5), rng.randint(1, 99), *grades, born,
                      sum(grades) / 5])
    book.save(path)


def main():
    count, folder = int(sys.argv[1]), sys.argv[2]
    os.makedirs(folder, exist_ok=True)
    source = os.path.join(folder, "table-openpyxl.xlsx")
    make_openpyxl(count, source)
    libreoffice(source, "xlsx", os.path.join(folder, "table-libreoffice.xlsx"))
    libreoffice(source, "ods", os.path.join(folder, "table-libreoffice.ods"))


if __name__ == "__main__":
    main()
