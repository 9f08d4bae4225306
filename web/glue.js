// The page side of the browser front end, joined to tidyup.js before the
// compiled game. The game calls Module.tidy for drawing, sound and storage;
// the page's pointer events and back gesture call the game's exports.
Module.tidy = (function () {
  'use strict';
  const kPrefsKey = 'tidyup.prefs';
  const kBars = '#dce6ee';  // soft blue-grey around the game's canvas
  const kLargestTintCache = 256;

  let ctx = null;
  let firstFrame = null;  // page-clock milliseconds when the game first drew
  const pictures = [];   // id → {image, width, height, ready, failed}
  const pictureIds = new Map();  // file → id
  let artFolder = null;  // every picture in it is read once the first frame is up
  const tinted = new Map();
  let warnedStorage = false;

  function context() {
    if (!ctx) ctx = Module.canvas.getContext('2d');
    return ctx;
  }

  function fileUrl(path, type) {
    return URL.createObjectURL(new Blob([FS.readFile(path)], {type: type}));
  }

  function rgb(r, g, b) {
    return 'rgb(' + Math.round(r * 255) + ',' + Math.round(g * 255) + ',' + Math.round(b * 255) + ')';
  }

  // A picture tinted by a colour: the picture multiplied by the colour, kept
  // inside the picture's own shape, drawn once per size and colour.
  function tint(p, id, w, h, r, g, b) {
    const key = id + '|' + w + 'x' + h + '|' + r + ',' + g + ',' + b;
    let c = tinted.get(key);
    if (c) return c;
    if (tinted.size >= kLargestTintCache) tinted.clear();
    c = document.createElement('canvas');
    c.width = w;
    c.height = h;
    const t = c.getContext('2d');
    t.drawImage(p.image, 0, 0, w, h);
    t.globalCompositeOperation = 'multiply';
    t.fillStyle = rgb(r, g, b);
    t.fillRect(0, 0, w, h);
    t.globalCompositeOperation = 'destination-in';
    t.drawImage(p.image, 0, 0, w, h);
    tinted.set(key, c);
    return c;
  }

  function wrapLines(c, text, width) {
    const lines = [];
    for (const paragraph of text.split('\n')) {
      if (!(width > 0)) { lines.push(paragraph); continue; }
      let line = '';
      for (const word of paragraph.split(' ')) {
        const next = line ? line + ' ' + word : word;
        if (line && c.measureText(next).width > width) { lines.push(line); line = word; }
        else line = next;
      }
      lines.push(line);
    }
    return lines;
  }

  // Browsers let a page sound only after a touch, a click or a key, so the
  // context is made then. Until that first touch effects are let go (they
  // would all burst out with it) and a loop, the tune, waits to start.
  const audio = {
    context: null,
    out: null,           // the master gain every source goes through
    masterVolume: 1,
    paused: false,
    buffers: new Map(),  // file → Promise of an AudioBuffer (null: cannot be decoded)
    sources: new Map(),  // engine source → {file, volume, loop, gain, node}
    unlock() {
      if (this.context) {
        if (!this.paused && this.context.state === 'suspended') this.context.resume();
        return;
      }
      const Context = window.AudioContext || window.webkitAudioContext;
      if (!Context) return;
      this.context = new Context();
      this.out = this.context.createGain();
      this.out.gain.value = this.masterVolume;
      this.out.connect(this.context.destination);
      if (this.paused) this.context.suspend();
      // (No destructuring here: the build's JavaScript minifier drops it.)
      this.sources.forEach((e, source) => this.start(source, e));
    },
    buffer(file) {
      let b = this.buffers.get(file);
      if (!b) {
        let bytes;
        try { bytes = FS.readFile(file); } catch (e) { bytes = null; }
        b = bytes ? this.context.decodeAudioData(bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength))
                  : Promise.reject('no such file');
        b = b.catch(function (e) { console.warn('tidyup: warning: sound ' + file + ' cannot be played: ' + e); return null; });
        this.buffers.set(file, b);
      }
      return b;
    },
    start(source, e) {
      const c = this.context;
      e.gain = c.createGain();
      e.gain.gain.value = e.volume;
      e.gain.connect(this.out);
      this.buffer(e.file).then((buffer) => {
        if (!buffer || this.sources.get(source) !== e) return;
        const node = c.createBufferSource();
        node.buffer = buffer;
        node.loop = e.loop;
        node.connect(e.gain);
        node.start();
        e.node = node;
      });
    },
    play(source, file, volume, loop) {
      this.stop(source);
      if (!this.context && !loop) return;
      const e = {file: file, volume: volume, loop: !!loop, gain: null, node: null};
      this.sources.set(source, e);
      if (this.context) this.start(source, e);
    },
    stop(source) {
      const e = this.sources.get(source);
      if (!e) return;
      this.sources.delete(source);
      if (e.node) e.node.stop();
      if (e.gain) e.gain.disconnect();
    },
    volume(source, v) {
      const e = this.sources.get(source);
      if (!e) return;
      e.volume = v;
      if (e.gain) e.gain.gain.value = v;
    },
    setMaster(v) {
      this.masterVolume = v;
      if (this.out) this.out.gain.value = v;
    },
    pause(paused) {
      this.paused = !!paused;
      if (!this.context) return;
      if (this.paused) this.context.suspend();
      else this.context.resume();
    },
  };

  return {
    audio: {
      play: (s, f, v, l) => audio.play(s, f, v, l),
      stop: (s) => audio.stop(s),
      volume: (s, v) => audio.volume(s, v),
      master: (v) => audio.setMaster(v),
      pause: (p) => audio.pause(p),
    },

    // The saved preferences go back where the game reads them before it
    // starts, so it opens them as it would its own file.
    restorePrefs(dir) {
      FS.mkdirTree(dir);
      let text = null;
      try { text = window.localStorage.getItem(kPrefsKey); } catch (e) { /* storage switched off */ }
      if (text !== null) FS.writeFile(dir + '/prefs.json', text);
    },
    // One item holds the whole file, so a save lands entirely or not at all.
    storePrefs(text) {
      try {
        window.localStorage.setItem(kPrefsKey, text);
      } catch (e) {
        if (!warnedStorage) console.warn('tidyup: warning: settings cannot be saved in this browser: ' + e);
        warnedStorage = true;
      }
    },

    picture(path) {
      if (pictureIds.has(path)) return pictureIds.get(path);
      const p = {image: new Image(), width: 0, height: 0, ready: false, failed: false};
      const id = pictures.push(p) - 1;
      pictureIds.set(path, id);
      try {
        p.image.onload = function () {
          p.width = p.image.naturalWidth;
          p.height = p.image.naturalHeight;
          p.ready = true;
        };
        p.image.onerror = function () {
          p.failed = true;
          console.warn('tidyup: warning: picture "' + path + '" cannot be drawn');
        };
        p.image.src = fileUrl(path, 'image/svg+xml');
      } catch (e) {
        p.failed = true;
        console.warn('tidyup: warning: picture "' + path + '" is missing');
      }
      return id;
    },
    // How many pictures are still being read (for a test's screenshot).
    picturesLoading() { return pictures.filter((p) => !p.ready && !p.failed).length; },

    // The game's canvas at (x, y, w, h) of a landscape target; `turned`: the
    // page's canvas is portrait and the game is drawn a quarter clockwise.
    begin(x, y, w, h, turned) {
      const c = context();
      if (firstFrame === null) {
        firstFrame = performance.now();
        setTimeout(() => this.readArt(), 0);
      }
      c.setTransform(1, 0, 0, 1, 0, 0);
      c.globalAlpha = 1;
      c.fillStyle = kBars;
      c.fillRect(0, 0, Module.canvas.width, Module.canvas.height);
      if (turned) c.setTransform(0, 1, -1, 0, Module.canvas.width, 0);
      c.fillStyle = '#ffffff';
      c.fillRect(x, y, w, h);
      c.save();
      c.beginPath();
      c.rect(x, y, w, h);
      c.clip();
    },
    end() { context().restore(); },
    // The browser reads an SVG in the background, so a picture first asked
    // for as it comes on screen (a panel's) would miss a frame or more. Every
    // picture of the game is read ahead, once the first frame is up.
    preloadArt(folder) { artFolder = folder; },
    readArt() {
      if (artFolder === null) return;
      const walk = (dir) => {
        for (const name of FS.readdir(dir)) {
          if (name === '.' || name === '..') continue;
          const path = dir + '/' + name;
          if (FS.isDir(FS.stat(path).mode)) walk(path);
          else if (name.endsWith('.svg')) this.picture(path);
        }
      };
      try { walk(artFolder); } catch (e) { console.warn('tidyup: warning: the art cannot be read ahead: ' + e); }
    },
    // For measuring: how long after the page started loading the game drew.
    firstFrame() { return firstFrame; },

    // A picture fitted into its box by its own aspect (as SVG's default
    // "meet" lays it out), turned about the box's centre; a fraction below 1
    // shows only the box's left part (a bar's fill).
    sprite(id, cx, cy, w, h, angle, r, g, b, a, fraction) {
      const p = pictures[id];
      if (!p || !p.ready || !(a > 0)) return;
      const c = context();
      let dw = w, dh = h;
      if (p.width > 0 && p.height > 0) {
        const s = Math.min(w / p.width, h / p.height);
        dw = p.width * s;
        dh = p.height * s;
      }
      c.save();
      c.translate(cx, cy);
      if (angle) c.rotate(angle * Math.PI / 180);
      if (fraction < 1) {
        c.beginPath();
        c.rect(-w / 2, -h / 2, w * fraction, h);
        c.clip();
      }
      c.globalAlpha = Math.min(a, 1);
      const plain = r >= 1 && g >= 1 && b >= 1;
      const source = plain ? p.image : tint(p, id, Math.max(1, Math.ceil(dw)), Math.max(1, Math.ceil(dh)), r, g, b);
      c.drawImage(source, -dw / 2, -dh / 2, dw, dh);
      c.restore();
    },

    fill(cx, cy, w, h, angle, radius, r, g, b, a) {
      const c = context();
      c.save();
      c.translate(cx, cy);
      if (angle) c.rotate(angle * Math.PI / 180);
      const x = -w / 2, y = -h / 2;
      c.beginPath();
      c.moveTo(x + radius, y);
      c.arcTo(x + w, y, x + w, y + h, radius);
      c.arcTo(x + w, y + h, x, y + h, radius);
      c.arcTo(x, y + h, x, y, radius);
      c.arcTo(x, y, x + w, y, radius);
      c.closePath();
      c.globalAlpha = Math.min(a, 1);
      c.fillStyle = rgb(r, g, b);
      c.fill();
      c.restore();
    },

    // Lines centred on each other and on the box, broken at spaces to fit
    // `wrap` pixels (0: only at newlines).
    text(text, bold, px, r, g, b, a, cx, cy, angle, wrap) {
      if (!(a > 0)) return;
      const c = context();
      c.save();
      c.font = (bold ? 'bold ' : '') + px + 'px "DejaVu Sans", Verdana, sans-serif';
      c.textAlign = 'center';
      c.textBaseline = 'middle';
      c.globalAlpha = Math.min(a, 1);
      c.fillStyle = rgb(r, g, b);
      c.translate(Math.round(cx), Math.round(cy));
      if (angle) c.rotate(angle * Math.PI / 180);
      const lines = wrapLines(c, text, wrap);
      const step = Math.round(px * 1.17);
      let y = -((lines.length - 1) * step) / 2;
      for (const line of lines) {
        c.fillText(line, 0, Math.round(y));
        y += step;
      }
      c.restore();
    },

    // Mouse, pen and touch arrive as pointer events, each touch once (no
    // mouse copy of it is listened to). The first pointer down is the
    // game's finger until it lifts; the mouse also moves without a button.
    listen() {
      const canvas = Module.canvas;
      let active = null;
      const at = function (e) {
        const r = canvas.getBoundingClientRect();
        return [e.clientX - r.left, e.clientY - r.top];
      };
      const send = function (kind, e) {
        const p = at(e);
        Module._tidy_pointer(kind, p[0], p[1]);
      };
      canvas.addEventListener('pointerdown', function (e) {
        e.preventDefault();
        audio.unlock();
        if (active !== null || (e.pointerType === 'mouse' && e.button !== 0)) return;
        active = e.pointerId;
        canvas.setPointerCapture(e.pointerId);
        send(0, e);
      });
      canvas.addEventListener('pointermove', function (e) {
        if (e.pointerId === active || (active === null && e.pointerType === 'mouse')) send(1, e);
      });
      const lift = function (e) {
        if (e.pointerId !== active) return;
        active = null;
        send(2, e);
      };
      canvas.addEventListener('pointerup', lift);
      canvas.addEventListener('pointercancel', lift);
      window.addEventListener('keydown', function () { audio.unlock(); });
      // The browser's back (the phone's back gesture) pauses as the back
      // key does: a page of our own stays on the history to go back from.
      history.pushState({tidyup: true}, '');
      window.addEventListener('popstate', function () {
        history.pushState({tidyup: true}, '');
        Module._tidy_back();
      });
    },
  };
})();
