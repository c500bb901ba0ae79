<?xml version="1.0" encoding="UTF-8"?>
<!-- The "Info" page of a recording's "Header" track. Patient data appear only when the
     parameter "show-patient-info" is 1. Names keep to one line; a value longer than its
     column wraps inside it, so nothing runs past the page's edge. -->
<xsl:stylesheet version="1.0"
    xmlns:xsl="http://www.w3.org/1999/XSL/Transform"
    xmlns:vora="urn:vora:visual:functions"
    exclude-result-prefixes="vora">

  <xsl:param name="base-url"/>
  <xsl:param name="show-patient-info"/>
  <xsl:param name="mode"/>

  <xsl:template match="/">
    <xsl:apply-templates select="track"/>
  </xsl:template>

  <xsl:template match="track">
    <xsl:variable name="header" select="header[1]"/>
    <html>
      <head>
        <style type="text/css">
          body { margin: 0px; padding: 4px; }
          table { background-color: #ffffff; border-collapse: collapse; }
          td { padding: 4px; }
          td.name { white-space: nowrap; }
          .caption { font-family: Verdana; font-weight: bold; font-size: 9pt; margin: 0px; }
          a { color: #000000; text-decoration: none; }
          a:hover { color: #006600; text-decoration: underline; }
        </style>
      </head>
      <body>
        <p class="caption">Recording info</p>
        <table border="1" width="100%" cellspacing="0" frame="hsides">
          <tr>
            <td class="name" bgcolor="#FFFFCC" width="100">Start time</td>
            <td><b><xsl:value-of select="vora:toLocalTime($header/start-time)"/></b></td>
          </tr>
          <xsl:choose>
            <xsl:when test="$header/@unit-name">
              <xsl:call-template name="row">
                <xsl:with-param name="name">System</xsl:with-param>
                <xsl:with-param name="value" select="$header/@unit-name"/>
              </xsl:call-template>
            </xsl:when>
            <xsl:otherwise>
              <xsl:call-template name="row">
                <xsl:with-param name="name">File source</xsl:with-param>
                <xsl:with-param name="value" select="$header/@file-source-string"/>
              </xsl:call-template>
            </xsl:otherwise>
          </xsl:choose>
        </table>
        <br/>
        <xsl:if test="$show-patient-info = 1">
          <p class="caption">Patient data</p>
          <table border="1" width="100%" cellspacing="0" frame="hsides">
            <xsl:call-template name="row">
              <xsl:with-param name="name">Name</xsl:with-param>
              <xsl:with-param name="value" select="patient-name[last()]"/>
            </xsl:call-template>
            <xsl:call-template name="row">
              <xsl:with-param name="name">ID</xsl:with-param>
              <xsl:with-param name="value" select="patient-id[last()]"/>
            </xsl:call-template>
          </table>
          <br/>
        </xsl:if>
        <xsl:if test="$header/@sw-version">
          <p class="caption">System info</p>
          <table border="1" width="100%" cellspacing="0" frame="hsides">
            <xsl:call-template name="row">
              <xsl:with-param name="name">SBC SW Version</xsl:with-param>
              <xsl:with-param name="value" select="$header/@sw-version-string"/>
            </xsl:call-template>
            <xsl:call-template name="row">
              <xsl:with-param name="name">DSP SW Version</xsl:with-param>
              <xsl:with-param name="value" select="$header/@dsp-sw-version-string"/>
            </xsl:call-template>
            <xsl:call-template name="row">
              <xsl:with-param name="name">DSP HW Version</xsl:with-param>
              <xsl:with-param name="value" select="$header/@dsp-hw-version-string"/>
            </xsl:call-template>
            <xsl:call-template name="row">
              <xsl:with-param name="name">Ethernet ID</xsl:with-param>
              <xsl:with-param name="value" select="$header/@ethernet-id"/>
            </xsl:call-template>
          </table>
          <br/>
        </xsl:if>
        <p class="caption">System settings</p>
        <table border="1" width="100%" cellspacing="0" frame="hsides">
          <xsl:for-each select="$header/setup-info/field">
            <tr>
              <td class="name" bgcolor="#FFFFCC"><xsl:value-of select="@name"/></td>
              <td>
                <xsl:choose>
                  <xsl:when test="@changed"><b><xsl:value-of select="@value"/></b></xsl:when>
                  <xsl:otherwise><xsl:value-of select="@value"/></xsl:otherwise>
                </xsl:choose>
              </td>
            </tr>
          </xsl:for-each>
        </table>
      </body>
    </html>
  </xsl:template>

  <xsl:template name="row">
    <xsl:param name="name"/>
    <xsl:param name="value"/>
    <tr>
      <td class="name" bgcolor="#FFFFCC" width="100"><xsl:value-of select="$name"/></td>
      <td><b><xsl:value-of select="$value"/></b></td>
    </tr>
  </xsl:template>
</xsl:stylesheet>
