<?xml version="1.0" encoding="UTF-8"?>
<!--
  The event log of a recording's "Events" track.

  Start modes (top-level parameter "mode", dispatched by the root template):
    (empty)      the HTML page of the "Event Log" tab; with "row-limit" set to a number n and
                 a log of more than n rows, only the first n rows (without the warnings,
                 which follow the last row) and, in its head, the marker
                 <meta name="vora-page" content="first-rows">; with "row-offset" set to a
                 number k, the rows after the first k only (the same window of n rows, the
                 marker while rows are left out after it)
    body-only    the same page content without html, head and body
    print        <list> of <row t type [bold] [info]><col>time</col><col>text</col></row>
    eventtrace   the same rows plus transducer changes, without bold and info

  Event types of the rows: 0 etST, 1 etUser, 2 etPoorSignal, 3 etConnect, 4 etDisconnect,
  5 etBreech, 6 etBaselineMissing, 7 etUnknown.

  The automatic texts (mode "auto-text") come from the event-text sheet merged into this one.
  Text from the recording is only ever copied as text, so it cannot become markup.
-->
<xsl:stylesheet version="1.0"
    xmlns:xsl="http://www.w3.org/1999/XSL/Transform"
    xmlns:vora="urn:vora:visual:functions"
    exclude-result-prefixes="vora">

  <xsl:param name="base-url"/>
  <xsl:param name="hide-time"/>
  <xsl:param name="mode"/>
  <xsl:param name="row-limit"/>
  <xsl:param name="row-offset"/>

  <!-- A newer record of an event replaces the older ones with the same serial number; keys
       keep that test linear in the size of the log. An element without a serial number has
       no entry, and looking up its absent number finds nothing. -->
  <xsl:key name="by-serial" match="/track/*" use="@ser"/>
  <xsl:key name="pause-by-time" match="/track/system-pause" use="@t"/>

  <!-- The rows of the log: events with a time and a status other than 1, the newest record
       of each serial number, and one pause for each time. The chart's row list (mode
       "eventtrace") holds every transducer change as well; selecting them here keeps the
       rows in one pass, where a union with the log's rows would compare every pair. -->
  <xsl:variable name="with-transducers" select="$mode = 'eventtrace'"/>
  <xsl:variable name="log-rows" select="/track/*[(@t and @status != 1
       and count(. | key('by-serial', @ser)[last()]) = 1
       and (not(self::system-pause) or count(. | key('pause-by-time', string(@t))[1]) = 1))
      or (self::transducer and $with-transducers)]"/>

  <xsl:variable name="start" select="string(/track/@start-time)"/>

  <xsl:template match="/">
    <xsl:choose>
      <xsl:when test="$mode = 'print'">
        <xsl:apply-templates select="track" mode="print"/>
      </xsl:when>
      <xsl:when test="$mode = 'eventtrace'">
        <xsl:apply-templates select="track" mode="eventtrace"/>
      </xsl:when>
      <xsl:when test="$mode = 'body-only'">
        <xsl:apply-templates select="track" mode="body-only"/>
      </xsl:when>
      <xsl:otherwise>
        <xsl:apply-templates select="track"/>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- The page. A page asked for its first rows only (its viewer shows them while the whole
       log is laid out) says so in its head when rows were left out. -->
  <xsl:template match="track">
    <xsl:variable name="skip">
      <xsl:choose>
        <xsl:when test="number($row-offset) &gt; 0"><xsl:value-of select="floor(number($row-offset))"/></xsl:when>
        <xsl:otherwise>0</xsl:otherwise>
      </xsl:choose>
    </xsl:variable>
    <xsl:variable name="cut" select="number($row-limit) &gt;= 0 and count($log-rows) &gt; number($skip) + number($row-limit)"/>
    <html>
      <head>
        <xsl:if test="$cut"><meta name="vora-page" content="first-rows"/></xsl:if>
        <style type="text/css">
          body { margin: 0px; padding: 0px; }
          td { padding-left: 4px; padding-right: 4px; }
          a { color: #000000; text-decoration: none; }
          a:hover { color: #006600; text-decoration: underline; }
          .time { white-space: nowrap; }
          .warning { color: #ff0000; }
          .warningTitle { font-weight: bold; margin-top: 8px; }
        </style>
      </head>
      <body>
        <xsl:choose>
          <xsl:when test="$cut">
            <xsl:apply-templates select="." mode="body-only">
              <xsl:with-param name="rows" select="$log-rows[position() &gt; number($skip) and position() &lt;= number($skip) + number($row-limit)]"/>
              <xsl:with-param name="warnings" select="false()"/>
            </xsl:apply-templates>
          </xsl:when>
          <xsl:when test="number($skip) &gt; 0">
            <xsl:apply-templates select="." mode="body-only">
              <xsl:with-param name="rows" select="$log-rows[position() &gt; number($skip)]"/>
            </xsl:apply-templates>
          </xsl:when>
          <xsl:otherwise><xsl:apply-templates select="." mode="body-only"/></xsl:otherwise>
        </xsl:choose>
      </body>
    </html>
  </xsl:template>

  <xsl:template match="track" mode="body-only">
    <xsl:param name="rows" select="$log-rows"/>
    <xsl:param name="warnings" select="true()"/>
    <table border="1" width="100%" cellspacing="0" style="border-collapse: collapse;">
      <xsl:apply-templates mode="page-row" select="$rows"/>
    </table>
    <xsl:if test="$warnings and warning">
      <p class="warningTitle">Warning:</p>
      <xsl:for-each select="warning">
        <p class="warning"><xsl:value-of select="."/></p>
      </xsl:for-each>
    </xsl:if>
  </xsl:template>

  <xsl:template match="*" mode="page-row">
    <tr>
      <td class="time" align="right" width="1%"><xsl:call-template name="time-text"/></td>
      <td width="16" style="border-right-style: none;">
        <img width="16">
          <xsl:attribute name="src">
            <xsl:value-of select="$base-url"/>
            <xsl:call-template name="icon"/>
          </xsl:attribute>
        </img>
      </td>
      <td style="border-left-style: none;"><xsl:call-template name="event-link"/></td>
    </tr>
  </xsl:template>

  <!-- The event text as a link that moves the charts to the event; a time that is no whole
       number, or whose target leaves the range of a recording time, gives no link. -->
  <xsl:template name="event-link">
    <xsl:variable name="end" select="number(@end-time)"/>
    <xsl:variable name="at">
      <xsl:choose>
        <xsl:when test="@end-time and $end != 0 and $end != -1"><xsl:value-of select="$end"/></xsl:when>
        <xsl:otherwise><xsl:value-of select="number(@t)"/></xsl:otherwise>
      </xsl:choose>
    </xsl:variable>
    <xsl:variable name="target" select="number($at) + 60000"/>
    <xsl:choose>
      <xsl:when test="$target = floor($target) and $target &gt;= -2147483648 and $target &lt;= 2147483647">
        <a href="vora-offset:{$target}">
          <xsl:if test="@ack-mode = 2"><xsl:attribute name="title"><xsl:call-template name="ack-text"/></xsl:attribute></xsl:if>
          <xsl:call-template name="shown-text"/>
        </a>
      </xsl:when>
      <xsl:otherwise>
        <span>
          <xsl:if test="@ack-mode = 2"><xsl:attribute name="title"><xsl:call-template name="ack-text"/></xsl:attribute></xsl:if>
          <xsl:call-template name="shown-text"/>
        </span>
      </xsl:otherwise>
    </xsl:choose>
    <xsl:if test="@ack-mode = 2">
      <img border="0" align="top" src="{$base-url}/2/242"/>
    </xsl:if>
  </xsl:template>

  <xsl:template name="shown-text">
    <xsl:choose>
      <xsl:when test="@bold or self::biphasic-tqrs or self::episodic-tqrs-raise or self::baseline-raise">
        <b><xsl:call-template name="event-text"/></b>
      </xsl:when>
      <xsl:otherwise><xsl:call-template name="event-text"/></xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- The printed rows. -->
  <xsl:template match="track" mode="print">
    <list>
      <xsl:for-each select="$log-rows">
        <row t="{@t}">
          <xsl:apply-templates select="." mode="type-attribute"/>
          <xsl:if test="@bold or self::biphasic-tqrs or self::episodic-tqrs-raise or self::baseline-raise">
            <xsl:attribute name="bold"/>
          </xsl:if>
          <xsl:if test="@ack-mode = 2">
            <xsl:attribute name="info"><xsl:call-template name="ack-text"/></xsl:attribute>
          </xsl:if>
          <xsl:call-template name="row-columns"/>
        </row>
      </xsl:for-each>
    </list>
  </xsl:template>

  <!-- The chart's rows: the event-log rows and every transducer change. -->
  <xsl:template match="track" mode="eventtrace">
    <list>
      <xsl:for-each select="$log-rows">
        <row t="{@t}">
          <xsl:apply-templates select="." mode="type-attribute"/>
          <xsl:call-template name="row-columns"/>
        </row>
      </xsl:for-each>
    </list>
  </xsl:template>

  <xsl:template name="row-columns">
    <col><xsl:call-template name="time-text"/></col>
    <col><xsl:call-template name="event-text"/></col>
  </xsl:template>

  <xsl:template name="time-text">
    <xsl:variable name="from" select="vora:formatTime($start, @t)"/>
    <xsl:value-of select="$from"/>
    <xsl:if test="@end-time != 0 and @end-time != -1">
      <xsl:variable name="to" select="vora:formatTime($start, @end-time)"/>
      <xsl:if test="$to != $from">
        <xsl:text> - </xsl:text>
        <xsl:value-of select="$to"/>
      </xsl:if>
    </xsl:if>
  </xsl:template>

  <xsl:template name="event-text">
    <xsl:choose>
      <xsl:when test="string-length(.) &gt; 0"><xsl:value-of select="."/></xsl:when>
      <xsl:otherwise><xsl:apply-templates select="." mode="auto-text"/></xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <xsl:template name="ack-text">
    <xsl:text>Confirmed at </xsl:text>
    <xsl:value-of select="vora:formatTime($start, @ack-time)"/>
    <xsl:if test="string-length(@ack-id) &gt; 0">
      <xsl:text> by </xsl:text>
      <xsl:value-of select="@ack-id"/>
    </xsl:if>
  </xsl:template>

  <!-- The icon and the event type of a row by its element name: template matching finds
       them by name, where a chain of tests would evaluate each in turn for every row. -->
  <xsl:template name="icon">
    <xsl:apply-templates select="." mode="icon"/>
  </xsl:template>
  <xsl:template match="user" mode="icon">/GIF/215</xsl:template>
  <xsl:template match="biphasic-tqrs | episodic-tqrs-raise | baseline-raise" mode="icon">/2/229</xsl:template>
  <xsl:template match="check-electrode" mode="icon">/2/232</xsl:template>
  <xsl:template match="system-pause" mode="icon">/2/233</xsl:template>
  <xsl:template match="baseline-missing" mode="icon">/2/234</xsl:template>
  <xsl:template match="transducer" mode="icon">
    <xsl:choose>
      <xsl:when test="state[@name = current()/@changed and @value = 1]">/GIF/223</xsl:when>
      <xsl:otherwise>/GIF/224</xsl:otherwise>
    </xsl:choose>
  </xsl:template>
  <xsl:template match="*" mode="icon">/2/235</xsl:template>

  <!-- The row's type attribute; a literal attribute value takes no temporary text. -->
  <xsl:template match="biphasic-tqrs | episodic-tqrs-raise | baseline-raise" mode="type-attribute">
    <xsl:attribute name="type">0</xsl:attribute>
  </xsl:template>
  <xsl:template match="user" mode="type-attribute">
    <xsl:attribute name="type">1</xsl:attribute>
  </xsl:template>
  <xsl:template match="check-electrode" mode="type-attribute">
    <xsl:attribute name="type">2</xsl:attribute>
  </xsl:template>
  <xsl:template match="transducer" mode="type-attribute">
    <xsl:choose>
      <xsl:when test="state[@name = current()/@changed and @value = 1]">
        <xsl:attribute name="type">3</xsl:attribute>
      </xsl:when>
      <xsl:otherwise>
        <xsl:attribute name="type">4</xsl:attribute>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>
  <xsl:template match="breech" mode="type-attribute">
    <xsl:attribute name="type">5</xsl:attribute>
  </xsl:template>
  <xsl:template match="baseline-missing" mode="type-attribute">
    <xsl:attribute name="type">6</xsl:attribute>
  </xsl:template>
  <xsl:template match="*" mode="type-attribute">
    <xsl:attribute name="type">7</xsl:attribute>
  </xsl:template>
</xsl:stylesheet>
