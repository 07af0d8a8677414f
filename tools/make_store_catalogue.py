#!/usr/bin/env python3
"""Writes the local store's product catalogue, services/store/catalogue.json, deterministically.

The local store answers price requests from this file, as the platform's store would from its
own listing: every product id of every store variant (assets/data/scripts/store*.tbl), priced in
dollars by the balance's record of its purchase key (tools/balance/40_store.tbl). Products the
balance gives no price get the store's smallest price tier. `--check` tells whether the
committed file is up to date.
"""
import json
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
STORES = ["store.tbl", "store_google.tbl", "store_amazon.tbl", "store_mac.tbl", "store_nook.tbl",
          "store_win.tbl"]
OUTPUT = os.path.join("services", "store", "catalogue.json")
SMALLEST_TIER = 0.99


def read(path):
    with open(os.path.join(ROOT, path), encoding="utf-8") as f:
        return f.read()


def balance_prices():
    """Purchase key -> price, from the records `{ id = "key", ..., price = 1.99 }` and the
    starter pack's `id = "key"` ... `price = 4.99` block."""
    text = read(os.path.join("tools", "balance", "40_store.tbl"))
    prices = {}
    for key, price in re.findall(r'id = "([a-z0-9_]+)"[^{}]*?price = ([0-9.]+)', text):
        prices.setdefault(key, float(price))
    offer = re.search(r'promotional_offer = \{.*?id = "([a-z0-9_]+)".*?\n    price = ([0-9.]+)', text,
                      re.S)
    if offer:
        prices.setdefault(offer.group(1), float(offer.group(2)))
    return prices


def store_products(name):
    """Purchase key -> product id of one store variant's `purchases` table."""
    text = read(os.path.join("assets", "data", "scripts", name))
    block = re.search(r"purchases = \{(.*?)\n  \}", text, re.S)
    if not block:
        sys.exit(f"{name}: no purchases table")
    return re.findall(r'([a-z0-9_]+) = "([^"]+)"', block.group(1))


def build():
    prices = balance_prices()
    products = {}
    for name in STORES:
        for key, product in store_products(name):
            products.setdefault(product, prices.get(key, SMALLEST_TIER))
    listing = [{"id": p, "price": products[p]} for p in sorted(products)]
    return json.dumps({"products": listing}, indent=1) + "\n"


def main():
    text = build()
    path = os.path.join(ROOT, OUTPUT)
    if "--check" in sys.argv[1:]:
        current = open(path, encoding="utf-8").read() if os.path.exists(path) else ""
        if current != text:
            sys.exit(f"{OUTPUT} is out of date: run tools/make_store_catalogue.py")
        return
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


if __name__ == "__main__":
    main()
