#!/usr/bin/env python3
"""Writes the plan host's sample process-planning database (SQLite)."""
import os
import sqlite3
import sys

STATEMENTS = [
    "CREATE TABLE 机床分类表(机床类别标识 INTEGER, 机床类别名称 TEXT)",
    "CREATE TABLE 夹具分类表(夹具类别标识 INTEGER, 夹具类别名称 TEXT)",
    "CREATE TABLE 量具分类表(量具类别标识 INTEGER, 量具类别名称 TEXT)",
    "CREATE TABLE 刀具分类表(刀具类别标识 INTEGER, 刀具类别名称 TEXT)",
    "CREATE TABLE 工具表(ID INTEGER, 工具 TEXT)",
    "CREATE TABLE 工具分类表(ID INTEGER, TID INTEGER, 类别 TEXT)",
    "CREATE TABLE 工具分组表(ID INTEGER, SID INTEGER, 组别 TEXT)",
    "CREATE TABLE 工具名称表(GID INTEGER, 名称 TEXT, 编号 TEXT, 备注 TEXT)",
    "CREATE TABLE 工序名称表(工序名称 TEXT)",
    "CREATE TABLE 加工方法表(加工方法标识 INTEGER, 加工方法名称 TEXT)",
    "CREATE TABLE 加工表面表(加工表面标识 INTEGER, 加工表面名称 TEXT)",
    "CREATE TABLE 加工关系表(加工方法标识 INTEGER, 加工表面标识 INTEGER)",
    "CREATE TABLE 常用语(Name TEXT, AliaName TEXT)",
    "INSERT INTO 机床分类表 VALUES (1, '卧式车床'), (2, '立式铣床'), (3, '摇臂钻床')",
    "INSERT INTO 夹具分类表 VALUES (1, '三爪卡盘'), (2, '平口钳')",
    "INSERT INTO 量具分类表 VALUES (1, '游标卡尺'), (2, '千分尺')",
    "INSERT INTO 刀具分类表 VALUES (1, '车刀'), (2, '铣刀')",
    "INSERT INTO 工具表 VALUES (1, '车刀'), (2, '钻头')",
    "INSERT INTO 工具分类表 VALUES (10, 1, '外圆车刀'), (11, 1, '内孔车刀'), (12, 1, '切断刀'), (20, 2, '麻花钻')",
    "INSERT INTO 工具分组表 VALUES (100, 10, '焊接式'), (101, 10, '机夹式'), (200, 20, '直柄')",
    "INSERT INTO 工具名称表 VALUES (100, '90度外圆车刀', 'T0101', 'YT15'), (100, '45度弯头车刀', 'T0102', 'YG8'), "
    "(101, '可转位车刀', 'T0201', NULL), (200, '直柄麻花钻', 'Z10', 'HSS')",
    "INSERT INTO 工序名称表 VALUES ('车削'), ('铣削'), ('钻孔'), ('磨削'), ('热处理')",
    "INSERT INTO 加工方法表 VALUES (1, '粗车'), (2, '精车')",
    "INSERT INTO 加工表面表 VALUES (1, '外圆'), (2, '端面')",
    "INSERT INTO 加工关系表 VALUES (1, 1), (2, 2)",
    "INSERT INTO 常用语 VALUES ('去毛刺', 'QMC'), ('倒角', NULL)",
]


def main():
    path = sys.argv[1]
    if os.path.exists(path):
        os.remove(path)
    db = sqlite3.connect(path)
    for statement in STATEMENTS:
        db.execute(statement)
    db.commit()
    db.close()


if __name__ == "__main__":
    main()
