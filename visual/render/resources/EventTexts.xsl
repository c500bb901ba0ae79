<?xml version="1.0" encoding="UTF-8"?>
<!-- The automatic texts of event-log entries without a text of their own (mode "auto-text").
     Merged into the event-log sheet; never used alone. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">

  <xsl:template match="biphasic-tqrs" mode="auto-text">
    <xsl:text>Biphasic ST</xsl:text>
  </xsl:template>

  <xsl:template match="episodic-tqrs-raise" mode="auto-text">
    <xsl:text>Episodic T/QRS rise </xsl:text>
    <xsl:value-of select="format-number((@maxTQRS - @baseline10) div 100, '0.00')"/>
  </xsl:template>

  <xsl:template match="baseline-raise" mode="auto-text">
    <xsl:text>Baseline T/QRS rise </xsl:text>
    <xsl:value-of select="format-number((@maxBaseline - @minBaseline10) div 100, '0.00')"/>
  </xsl:template>

  <xsl:template match="baseline-missing" mode="auto-text">
    <xsl:text>Baseline T/QRS not determined</xsl:text>
  </xsl:template>

  <xsl:template match="check-electrode" mode="auto-text">
    <xsl:text>Poor signal quality FECG</xsl:text>
  </xsl:template>

  <xsl:template match="breech" mode="auto-text">
    <xsl:text>Breech mode</xsl:text>
  </xsl:template>

  <xsl:template match="system-pause" mode="auto-text">
    <xsl:text>Recording paused</xsl:text>
  </xsl:template>

  <xsl:template match="transducer" mode="auto-text">
    <xsl:choose>
      <xsl:when test="@changed = 'AECG'">FECG</xsl:when>
      <xsl:otherwise><xsl:value-of select="@changed"/></xsl:otherwise>
    </xsl:choose>
    <xsl:choose>
      <xsl:when test="state[@name = current()/@changed and @value = 1]">
        <xsl:text> connected</xsl:text>
      </xsl:when>
      <xsl:otherwise>
        <xsl:text> disconnected </xsl:text>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <xsl:template match="*" mode="auto-text"/>
</xsl:stylesheet>
