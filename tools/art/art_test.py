#!/usr/bin/python3
"""The art tool's own checks: a sprite that no picture is drawn for (it would be its id's
initials in a box) fails the run by name, and so does a quest picture whose giver or subject is
not known, while the quests' pictures are each their own; every shipped location is painted as a kind of place
with its palette, its painter and its small things, and a location the data gives no kind fails
by name; a sprite laid as a fill of tiles is drawn as its tile (a share of its whole piece, an
even texture, a frame's top-left quarter); the amulets and totems are each drawn as their own
subject, and the notebook's open tab stands out from the closed ones; a picture comes out byte for
byte the same whatever was drawn before it."""

import hashlib
import importlib
import os
import sys
import unittest

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import common  # noqa: E402

_art = importlib.machinery.SourceFileLoader(
    "art_tool", os.path.join(os.path.dirname(os.path.abspath(__file__)), "art")).load_module()


def drawn(modules, sprite):
    name, module = _art.owner(modules, sprite)
    surface = _art.render(module, sprite)
    return name, hashlib.sha256(bytes(surface.get_data())).hexdigest()


class ArtTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.sprites = common.load_sprites()
        cls.modules = _art.load_modules()
        _art.prepare(cls.modules, cls.sprites)

    def test_a_sprite_without_a_picture_fails_by_name(self):
        import interface
        for sprite_id, size in (("mystery_gadget_spr", (64, 64)),
                                ("collection_quibble_final_spr", (95, 95)),
                                ("festival_streamer_long_spr", (180, 30))):
            with self.subTest(sprite_id):
                sprite = common.Sprite(sprite_id, *size)
                name, module = _art.owner(self.modules, sprite)
                self.assertEqual(name, "interface")
                with self.assertRaises(interface.Placeholder):
                    _art.render(module, sprite)

    def test_the_shipped_sprites_of_former_initials_have_pictures(self):
        # drawn as initials once: the final item's door, the tool's frame, the filters, the
        # special offer's sign
        for sprite_id in ("final_item_door_img_spr", "toolbar_red_fringe_spr",
                          "collection_filter_on_spr", "promo_sign_spr"):
            with self.subTest(sprite_id):
                name, _ = drawn(self.modules, self.sprites[sprite_id])
                self.assertEqual(name, "icons")

    def test_the_buttons_that_show_no_text_show_their_symbol(self):
        # once empty plates: the town map's corner button, the collections' wishlist, find and
        # mail buttons; a greyed button keeps its symbol
        import interface
        for sprite_id in ("zqarv_btn_up_spr", "wishlist_add_btn_up_spr",
                          "wishlist_remove_btn_up_spr", "find_collection_up_btn_spr",
                          "mail_grey_btn_spr", "selector_01_diary_btn_dis_spr"):
            with self.subTest(sprite_id):
                sprite = self.sprites[sprite_id]
                self.assertEqual(interface.kind_of(sprite), "button")
                self.assertIsNotNone(interface.button_glyph(sprite))

    def test_an_arrow_points_the_way_its_id_names_whatever_its_state(self):
        import math
        import interface
        for sprite_id, angle in (("scrollbar_arrow_down_up_spr", math.pi / 2),
                                 ("scrollbar_arrow_down_down_spr", math.pi / 2),
                                 ("scrollbar_arrow_up_down_spr", -math.pi / 2),
                                 ("arrow_right_up_spr", 0.0)):
            with self.subTest(sprite_id):
                self.assertAlmostEqual(interface.direction(self.sprites[sprite_id]), angle)

    def test_each_quest_picture_is_its_giver_or_subject(self):
        # the pictures the quest data and templates name, drawn by the quests module, each its own
        ids = ("portrait_old_man_spr", "portrait_police_icon_spr", "title_icon_rail_station_spr",
               "quest_icon_hints_spr", "icon_quest_zoom_spr", "icon_quest_khvl_spr",
               "quest_icon_notebook_spr", "black_cat_for_quest_spr", "icon_quest_default_spr")
        pictures = {}
        for sprite_id in ids:
            with self.subTest(sprite_id):
                name, picture = drawn(self.modules, self.sprites[sprite_id])
                self.assertEqual(name, "quests")
                self.assertNotIn(picture, pictures, "the same picture as " +
                                 pictures.get(picture, ""))
                pictures[picture] = sprite_id

    def test_a_quest_picture_of_no_known_subject_fails_by_name(self):
        import quests
        planted = {"quest_icon_mystery_spr": common.Sprite("quest_icon_mystery_spr", 96, 96),
                   "portrait_stranger_spr": common.Sprite("portrait_stranger_spr", 120, 150)}
        quests.prepare(planted)
        for sprite_id, sprite in planted.items():
            with self.subTest(sprite_id):
                self.assertTrue(quests.claims(sprite))
                with self.assertRaises(ValueError):
                    _art.render(quests, sprite)

    def test_every_location_is_a_kind_of_place_that_is_painted(self):
        import places
        import scene_data
        import scenes
        locations = scene_data.read_locations()
        self.assertTrue(locations)
        for stem, location in locations.items():
            with self.subTest(stem):
                self.assertIn(location.kind, places.PALETTES)
                self.assertIn(location.kind, places.PROPS)
                self.assertTrue(callable(scenes.painter(location.kind)))
                self.assertTrue(scenes.claims(self.sprites[stem + "_back_spr"]))

    def test_a_location_of_no_kind_fails_by_name(self):
        import scene_data
        with self.assertRaises(SystemExit) as raised:
            scene_data.Location("loc_nowhere", "nowhere", "no_house")
        self.assertIn("loc_nowhere", str(raised.exception))

    def test_the_kind_comes_from_the_id_else_the_house(self):
        import places
        for loc_id, house, kind in (("kitchen_home", "apartment", "kitchen"),
                                    ("amusement_park", "amusement_park", "fair"),
                                    ("park", "amusement_park", "park"),
                                    ("junk", "junkyard", "junkyard"),
                                    ("sinister_mansion", "mansion", "dark_hall"),
                                    ("attic", "motor_ship", "basement"),
                                    ("attic", "nowhere", None)):
            with self.subTest(loc_id=loc_id, house=house):
                self.assertEqual(places.kind_of(loc_id, house), kind)

    def test_a_frames_border_angle_is_the_top_left_quarter_its_mirrored_fill_starts_from(self):
        sprite = self.sprites["common_dlg_ui_border_angle_left_down_spr"]
        _, module = _art.owner(self.modules, sprite)
        surface = _art.render(module, sprite)
        data, stride = bytes(surface.get_data()), surface.get_stride()

        def alpha(x, y):
            return data[y * stride + 4 * x + 3]
        w, h = surface.get_width(), surface.get_height()
        # the frame's band runs along the top and the left edge, not along the bottom
        self.assertGreater(alpha(w - 3, 3), 0)
        self.assertGreater(alpha(3, h - 3), 0)
        self.assertEqual(alpha(w - 3, h - 3), 0)

    def pixels(self, sprite_id):
        sprite = self.sprites[sprite_id]
        _, module = _art.owner(self.modules, sprite)
        surface = _art.render(module, sprite)
        data, stride = bytes(surface.get_data()), surface.get_stride()
        return sprite.width, sprite.height, lambda x, y: tuple(
            data[y * stride + 4 * x:y * stride + 4 * x + 4])

    def test_each_amulet_and_totem_is_drawn_as_what_its_name_says(self):
        # once all gems: every amulet and totem picture the item data names is the icons module's
        # picture of its own subject, none the same as another's
        import re
        ids = set()
        for table in ("amulet_items", "totem_items"):
            text = common.read_text("assets/data/scripts/items_data/%s.tbl" % table)
            ids.update(re.findall(r'"((?:amulet_item|amulet_totem|totem)_\w+_spr)"', text))
        self.assertGreater(len(ids), 20)
        pictures = {}
        for sprite_id in sorted(ids):
            with self.subTest(sprite_id):
                name, picture = drawn(self.modules, self.sprites[sprite_id])
                self.assertEqual(name, "icons")
                self.assertNotIn(picture, pictures, "the same picture as " +
                                 pictures.get(picture, ""))
                pictures[picture] = sprite_id

    def test_the_open_notebook_tab_is_brighter_and_fuller_than_a_closed_one(self):
        # the dialog disables the open tab: its disabled picture is the chosen look, never grey
        def face(sprite_id):
            w, h, at = self.pixels(sprite_id)
            row = [at(x, int(h * 0.7)) for x in range(w // 4, 3 * w // 4)]
            # cairo's pixels are premultiplied BGRA
            b, g, r = (sum(p[k] for p in row) / len(row) / 255 for k in range(3))
            return 0.3 * r + 0.59 * g + 0.11 * b, max(r, g, b) - min(r, g, b)
        for tab in ("notebook_story_btn", "notebook_char_btn"):
            with self.subTest(tab):
                open_light, open_colour = face(tab + "_dis_spr")
                closed_light, closed_colour = face(tab + "_up_spr")
                self.assertGreater(open_light, closed_light)
                self.assertGreater(open_colour, 2 * closed_colour)

    def test_a_share_is_the_top_left_tile_of_its_whole_piece(self):
        # a plate from its left half: its left end, then its face running on to the right edge
        w, h, at = self.pixels("house_button_spr")
        face = at(w // 2, int(h * 0.6))
        self.assertEqual(at(w - 1, int(h * 0.6)), face)
        self.assertNotEqual(at(0, int(h * 0.6)), face)
        # a back from its top-left quarter: the rounded corner at the top left, the face at the
        # bottom right, where the quarters meet
        w, h, at = self.pixels("text_back_left_up_spr")
        self.assertEqual(at(0, 0)[3], 0)
        self.assertEqual(at(w - 1, h - 1)[3], 255)

    def test_a_texture_is_even_along_its_axes(self):
        def near(a, b):
            return max(abs(p - q) for p, q in zip(a, b)) <= 3
        w, h, at = self.pixels("common_dlg_back_paper_atlas_spr")
        middle = at(w // 2, h // 2)
        for x, y in ((0, 0), (w - 1, 0), (0, h - 1), (w - 1, h - 1), (w // 5, h // 3)):
            with self.subTest(x=x, y=y):
                self.assertTrue(near(at(x, y), middle), (at(x, y), middle))
        # a frame's edge, tiled down its length: even down, its profile across kept
        w, h, at = self.pixels("common_dlg_ui_border_left_spr")
        for x in range(w):
            with self.subTest(x=x):
                self.assertTrue(near(at(x, 0), at(x, h - 1)), (at(x, 0), at(x, h - 1)))

    def test_a_fill_row_that_does_not_read_fails_by_its_line(self):
        import fills
        text = ('fill_tiles = {\n'
                '  plate_spr = { axes = "x", kind = "share", tile = { 70, 80 } },\n'
                '  paper_spr = { axes = "x", kind = "stretched", tile = { 70, 80 } },\n}\n')
        with self.assertRaises(SystemExit) as raised:
            fills.read_fills(text)
        self.assertIn("fill_tiles.tbl:3:", str(raised.exception))

    def test_a_picture_is_the_same_whatever_was_drawn_before(self):
        ids = ("loc_kitchen_back_spr", "promo_sign_spr", "loc_cemetry_back_wide_spr")
        first = [drawn(self.modules, self.sprites[i])[1] for i in ids]
        drawn(self.modules, self.sprites["loc_library_back_spr"])
        again = [drawn(self.modules, self.sprites[i])[1] for i in reversed(ids)]
        self.assertEqual(first, list(reversed(again)))



class SceneSurfacesTest(unittest.TestCase):
    """The things of every scene stand on the surfaces its painter lays, and what stands in front
    of a thing in the background is drawn over the thing's own picture the same."""

    @classmethod
    def setUpClass(cls):
        import scene_data
        cls.sprites = common.load_sprites()
        cls.modules = _art.load_modules()
        _art.prepare(cls.modules, cls.sprites)
        cls.locations = scene_data.read_locations()

    def test_every_placement_stands_on_a_surface_in_reach_and_clear_of_the_others(self):
        import surfaces
        sys.path.insert(0, os.path.join(common.ROOT, "tools"))
        import make_location_data
        behind = make_location_data.BEHIND
        table = surfaces.read_table()
        for stem, location in self.locations.items():
            boxes = []
            for placement in location.placements:
                w, h = placement.size
                x, y = placement.x, placement.y
                with self.subTest(placement.cut):
                    self.assertGreater(w, 0)
                    self.assertEqual(placement.rotation, 0)
                    foot = y + h
                    on = [(a - (int(w * behind) if bl else 0), b + (int(w * behind) if br else 0))
                          for _, row, spans in table[stem] if row == foot
                          for a, b, bl, br in spans]
                    self.assertTrue(any(lo <= x and x + w <= hi for lo, hi in on),
                                    "the box %s stands on no stretch of a surface" % ((x, y, w, h),))
                    self.assertGreaterEqual(x, surfaces.REACH_LEFT - int(w * behind))
                    self.assertLessEqual(x + w, surfaces.REACH_RIGHT + int(w * behind))
                    self.assertGreaterEqual(y, surfaces.REACH_TOP)
                    self.assertLessEqual(foot, surfaces.REACH_BOTTOM)
                    for other, (ox, oy, ow, oh) in boxes:
                        self.assertFalse(x < ox + ow and ox < x + w and y < oy + oh and oy < y + h,
                                         "over " + other)
                boxes.append((placement.cut, (x, y, w, h)))

    def test_a_thing_on_the_back_wall_stands_on_a_board_drawn_under_it(self):
        import numpy
        import scenes
        import surfaces

        def picture(stem):
            sprite = self.sprites[stem + "_back_spr"]
            surface = _art.render(_art.owner(self.modules, sprite)[1], sprite)
            return numpy.ndarray(shape=(surface.get_height(), surface.get_stride() // 4, 4),
                                 dtype=numpy.uint8, buffer=surface.get_data())[:, :, :3].copy()

        checked = 0
        for stem, location in sorted(self.locations.items()):
            on_wall = [p for p in location.placements
                       if surfaces.surface_at(stem, p.y + p.size[1], p.x + p.size[0] / 2.0) ==
                       surfaces.WALL_SHELF]
            if not on_wall:
                continue
            shelved = picture(stem)
            drawer, scenes.wall_shelf = scenes.wall_shelf, lambda *args: None
            try:
                bare = picture(stem)
            finally:
                scenes.wall_shelf = drawer
            for placement in on_wall:
                w, h = placement.size
                foot = placement.y + h
                with self.subTest(placement.cut):
                    # the board's face under the middle of the thing's foot
                    x0, x1 = placement.x + w // 4, placement.x + w - w // 4
                    changed = numpy.abs(shelved[foot + 1:foot + 9, x0:x1].astype(int) -
                                        bare[foot + 1:foot + 9, x0:x1].astype(int)).max(axis=2)
                    self.assertGreater(float((changed > 0).mean()), 0.9,
                                       "no board under the thing at %d" % foot)
                checked += 1
        self.assertGreater(checked, 0, "no thing stands on a shelf of a back wall")

    def test_the_surfaces_table_is_the_one_the_painters_give(self):
        import surfaces
        self.assertEqual(surfaces.table_text(), common.read_text(surfaces.OUTPUT),
                         "run tools/art/surfaces.py")

    def test_what_stands_in_front_of_a_thing_is_drawn_over_it_as_the_background_shows_it(self):
        import numpy
        import surfaces
        checked = 0
        for stem in ("loc_library", "loc_kitchen", "loc_magic_shop"):
            back = _art.render(_art.owner(self.modules, self.sprites[stem + "_back_spr"])[1],
                               self.sprites[stem + "_back_spr"])
            scene = numpy.ndarray(shape=(back.get_height(), back.get_stride() // 4, 4),
                                  dtype=numpy.uint8, buffer=back.get_data())
            for placement in self.locations[stem].placements:
                w, h = placement.size
                front = surfaces.front_of(stem, (placement.x, placement.y, w, h))
                if front is None or not 0.05 < front[0].mean() < 0.6:
                    continue
                mask = front[0]
                cut = _art.render(_art.owner(self.modules, self.sprites[placement.cut])[1],
                                  self.sprites[placement.cut])
                pixels = numpy.ndarray(shape=(h, cut.get_stride() // 4, 4), dtype=numpy.uint8,
                                       buffer=cut.get_data())[:, :w]
                under = scene[placement.y:placement.y + h, placement.x:placement.x + w]
                with self.subTest(placement.cut):
                    gap = numpy.abs(pixels[mask, :3].astype(int) -
                                    under[mask, :3].astype(int)).max(axis=1)
                    # the same but for the smoothing of an edge here and there
                    self.assertLess(float((gap > 3).mean()), 0.02)
                    self.assertLessEqual(int(gap.max()), 24)
                    self.assertTrue((pixels[mask, 3] == 255).all())
                    # and the thing itself shows beside what hides a part of it
                    self.assertGreater(int((pixels[~mask, 3] > 0).sum()), 0)
                checked += 1
        self.assertGreater(checked, 0, "no thing stands partly behind anything")


if __name__ == "__main__":
    unittest.main()
