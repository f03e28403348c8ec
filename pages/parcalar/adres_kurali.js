// Where an address may go from a window of the suite: the host's rule (src/webview/suite_address.h)
// written again for the page shell script, into which the build inserts it. The page tests check
// it against the host's table of cases. judgeAddress(address, domain) gives {kind, address}:
//   'suite'     https, a host of the domain or a sub-domain, no user part: the address as given
//   'suiteHttp' the same over http: its https form
//   'outside'   another web address, a mail or telephone address: rebuilt, percent-encoded
//   'nowhere'   anything else: ''
(function () {
  'use strict';

  var ADDRESS_CHARACTERS = "-._~!$&'()*+,;=:@/?#";

  function isLetter(c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
  }
  function isDigit(c) {
    return c >= '0' && c <= '9';
  }
  function isHex(c) {
    return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
  }
  function lower(text) {
    return text.replace(/[A-Z]/g, function (c) { return c.toLowerCase(); });
  }

  // Every character that is no address character, and every "@" when encodeAt, as %XX of its
  // UTF-8 bytes; a "%" stays only where two hexadecimal digits follow it.
  function percentEncoded(text, encodeAt) {
    var out = '';
    for (var i = 0; i < text.length; i++) {
      var c = text.charAt(i);
      var escape = c === '%' && i + 2 < text.length && isHex(text.charAt(i + 1)) && isHex(text.charAt(i + 2));
      var plain = (isLetter(c) || isDigit(c) || ADDRESS_CHARACTERS.indexOf(c) >= 0) && !(encodeAt && c === '@');
      if (escape || plain) {
        out += c;
      } else if (c.charCodeAt(0) < 0x80) {
        out += '%' + ('0' + c.charCodeAt(0).toString(16).toUpperCase()).slice(-2);
      } else {
        var pair = c.charCodeAt(0) >= 0xd800 && c.charCodeAt(0) <= 0xdbff;
        out += encodeURIComponent(pair ? text.substr(i, 2) : c);
        if (pair) i++;
      }
    }
    return out;
  }

  function schemeOf(text) {
    var colon = text.indexOf(':');
    if (colon <= 0 || !isLetter(text.charAt(0))) return null;
    for (var i = 0; i < colon; i++) {
      var c = text.charAt(i);
      if (!isLetter(c) && !isDigit(c) && c !== '+' && c !== '-' && c !== '.') return null;
    }
    return lower(text.slice(0, colon));
  }

  function isHostName(host) {
    return /^[A-Za-z0-9._-]+$/.test(host);
  }
  function isBracketedIpv6(host) {
    return /^\[[0-9A-Fa-f:.]+\]$/.test(host);
  }
  function isPort(port) {
    return /^[0-9]{0,5}$/.test(port) && (port === '' || Number(port) <= 65535);
  }

  function inDomain(host, domain) {
    if (domain === '' || host.charAt(0) === '.' || host.charAt(host.length - 1) === '.' || host.indexOf('..') >= 0) {
      return false;
    }
    if (host === domain) return true;
    return host.length > domain.length && host.slice(-(domain.length + 1)) === '.' + domain;
  }

  function rebuiltTail(tail) {
    var pathEnd = tail.search(/[?#]/);
    if (pathEnd < 0) pathEnd = tail.length;
    return percentEncoded(tail.slice(0, pathEnd).replace(/\\/g, '/') + tail.slice(pathEnd));
  }

  var NOWHERE = { kind: 'nowhere', address: '' };

  return function judgeAddress(address, domain) {
    address = String(address);
    domain = lower(String(domain));
    if (/[\u0000-\u001f\u007f]/.test(address)) return NOWHERE;
    var scheme = schemeOf(address);
    if (scheme === null) return NOWHERE;
    var rest = address.slice(scheme.length + 1);
    try {
      if (scheme === 'mailto' || scheme === 'tel') return { kind: 'outside', address: scheme + ':' + percentEncoded(rest) };
      if ((scheme !== 'http' && scheme !== 'https') || rest.slice(0, 2) !== '//') return NOWHERE;
      rest = rest.slice(2);
      var authorityEnd = rest.search(/[\/?#\\]/);
      if (authorityEnd < 0) authorityEnd = rest.length;
      var authority = rest.slice(0, authorityEnd);
      var tail = rest.slice(authorityEnd);
      if (authority.indexOf(' ') >= 0) return NOWHERE;
      var at = authority.lastIndexOf('@');
      var hostAndPort = at >= 0 ? authority.slice(at + 1) : authority;
      var host = hostAndPort;
      var port = '';
      var portColon = hostAndPort.indexOf(':', hostAndPort.charAt(0) === '[' ? Math.max(hostAndPort.indexOf(']'), 0) : 0);
      if (hostAndPort.charAt(0) === '[' && hostAndPort.indexOf(']') < 0) portColon = -1;
      if (portColon >= 0) {
        host = hostAndPort.slice(0, portColon);
        port = hostAndPort.slice(portColon + 1);
      }
      if ((!isHostName(host) && !isBracketedIpv6(host)) || !isPort(port)) return NOWHERE;

      var lowerHost = lower(host);
      if (at < 0 && inDomain(lowerHost, domain)) {
        if (scheme === 'https') return { kind: 'suite', address: address };
        return { kind: 'suiteHttp', address: 'https' + address.slice(4) };
      }
      var rebuilt = scheme + '://';
      if (at >= 0) rebuilt += percentEncoded(authority.slice(0, at), true) + '@';
      rebuilt += lowerHost;
      if (port !== '') rebuilt += ':' + port;
      return { kind: 'outside', address: rebuilt + rebuiltTail(tail) };
    } catch (e) {
      return NOWHERE;  // a lone surrogate cannot be encoded
    }
  };
})()
