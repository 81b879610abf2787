#include "export/iss/uExportacaoISSParnamirimMGR.h"

#include <algorithm>

#include "export/iss/uCamposISS.h"
#include "platform/enlace/StringListWriter.h"
#include "platform/kvt/String_KVT.h"
#include "platform/kvt/dao/EmpresasMGR.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace uExportacaoISSParnamirimMGR_ {
const char* const cNomeDMS = "DMS";
const char cCR = '\r';
// "   <tag>value</tag>" + CR, the value escaped.
std::string Elemento(const std::string& prTag, const std::string& prValor) {
  return "   <" + prTag + ">" + iss::EscapaXml(prValor) + "</" + prTag + ">" + cCR;
}
std::string Cortado(const std::string& s, int n) { return TExportacaoISSParnamirimMGR::ControlaTamString(s, n, false); }
}  // namespace uExportacaoISSParnamirimMGR_
using namespace uExportacaoISSParnamirimMGR_;

TExportacaoISSParnamirimMGR* TExportacaoISSParnamirimMGR::CreateMgr(TComponent* prOwner) {
  return CriaDAO<TExportacaoISSParnamirimMGR>(prOwner, "dmKVTConsulta", "tbTEmpresas", "TEMPRESAS", 0, tpTable, "");
}

std::string TExportacaoISSParnamirimMGR::GetValorCur(Currency prValor) { return iss::Valor2(prValor); }

std::string TExportacaoISSParnamirimMGR::ControlaTamString(const std::string& prString, int prTamMaxString,
                                                          bool prUltimosDigitos) {
  const int n = Utf8Length(prString);
  if (n <= prTamMaxString) return prString;
  return prUltimosDigitos ? prString.substr(Utf8Offset(prString, n - prTamMaxString)) : iss::Inicio(prString, prTamMaxString);
}

std::string TExportacaoISSParnamirimMGR::MontaSQL() {
  std::vector<std::string> w;
  w.push_back("select SER.BDCODEMP, SER.BDCHAVE, SER.BDSERIE, SER.BDNUMDOCINI, SER.BDCODTER, SER.BDDATAEMISSAO, SER.BDVALORNOTA, "
              "SER.BDSUBSERIE, TP.BDCODTPNFEXP, RET.BDISSRET, SERITENS.BDBCISSSER, SERITENS.BDALIQREDISSSER, "
              "SERITENS.BDVLRISSSER, CIDSER.BDCODIBGE, SERITENS.BDORDEM, ATVM.BDCODMUNATVM, VWTER.BDIMTER, VWTER.BDNOMETER, "
              "VWTER.BDCGCTER, VWTER.BDCEPTER, VWTER.BDLOGRTER, VWTER.BDENDTER, VWTER.BDNUMTER, VWTER.BDCOMPTER, "
              "VWTER.BDBAITER, CID.BDNOMCID, UF.BDSIGLAUF, VWTER.BDCODPAIS, VWTER.BDEMAILTER, VWTER.BDDDDTER, "
              "VWTER.BDFONETER, VWTER.BDDDDFAXTER, VWTER.BDFAXTER, VWTER.BDIETER, VWTER.BDENQSIMPLESFEDTER, CADBASE.BDTIPO, "
              "CADBASE.BDNUMERO, CADBASE.BDANO, CADBASE.BDARTIGO, CADBASE.BDINCISO, CADBASE.BDPARAGRAFO, CADBASE.BDALINEA, "
              "CADBASE.BDDESCRICAO, CADBASE.BDORDEM AS BDBASELEGAL from (");
  GetSubSelectMovSer(w, FEmpAtu, IntToStr(GetTipoLancIndex()), "", "", false, false, false);
  w.push_back(") SER left join VW_TTERCEIRO VWTER on VWTER.BDCODTER = SER.BDCODTER "
              "left join TCIDADE CID on CID.BDCODCID = VWTER.BDCODCID left join TUF UF on UF.BDCODUF = CID.BDCODUF "
              "left join OKA_BASE_TTABTPNF TP on TP.BDCODTPNF = SER.BDCODTPNF "
              "left join OKA_EMP_TMOVSERITENS SERITENS on SERITENS.BDCODEMP = SER.BDCODEMP and SERITENS.BDCHAVE = SER.BDCHAVE "
              "left join OKA_EMP_TMOVSERRET RET on RET.BDCODEMP = SER.BDCODEMP and RET.BDCHAVE = SER.BDCHAVE "
              "left join TCIDADE CIDSER on CIDSER.BDCODCID = SER.BDCODCID "
              "left join OKA_EMP_TBASELEGALISS BASEISS on BASEISS.BDCODEMP = SERITENS.BDCODEMP and BASEISS.BDCHAVE = "
              "SERITENS.BDCHAVE and BASEISS.BDORDEM = SERITENS.BDORDEM "
              "left join OKA_BASE_TCADBASELEGAL CADBASE on CADBASE.BDORDEM = BASEISS.BDCODBASELEGAL "
              "left join TATVMUNICIPAL ATVM on ATVM.BDCODATVM = SERITENS.BDCODATVM "
              " WHERE (SER.BDTIPLAN = 1) ");
  // Only the providers of the city are left out: an entry whose provider has no city stays.
  auto Fora = [&](const char* prCidade, int prUF) {
    w.push_back(std::string(" and not (coalesce(upper(CID.BDNOMCID), '') = '") + prCidade + "' and coalesce(CID.BDCODUF, 0) = " +
                IntToStr(prUF) + ") ");
  };
  if (FNaoExpParticipantesParnamirim) Fora("PARNAMIRIM", 20);
  if (FckNaoExpParticipantesJaboatao) Fora("JABOATÃO DOS GUARARAPES", 16);
  if (FckNaoExpParticipantesOlinda) Fora("OLINDA", 16);
  if (FckNaoExpParticipantesSantoAgo) Fora("CABO DE SANTO AGOSTINHO", 16);
  w.push_back(" order by SER.BDCODEMP, SER.BDDATAEMISSAO, SER.BDCHAVE, SERITENS.BDORDEM");
  std::string t;
  for (const std::string& l : w) t += l + "\n";
  return t;
}

void TExportacaoISSParnamirimMGR::PreencheArquivo() {
  TStringListWriter& a = GetArquivoExp();
  a.Add(std::string("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>") + cCR + "<declaracao>");
  const std::string wIM = iss::Digitos(GetDaoEmpresa()->FN("BDIMEMP").AsString());
  const int wCid = GetDaoEmpresa()->FN("BDCODCID").AsInteger();
  const std::string wPref = wCid == 3774 ? "PARN" : wCid == 2868 ? "JABO" : wCid == 2892 ? "OLIN" : wCid == 2811 ? "CABO" : "";
  a.Add(std::string(" <header>") + cCR + (wIM.empty() ? std::string("   <heInsc> </heInsc>") + cCR : Elemento("heInsc", wIM)) +
        Elemento("heComp", FRefAtu) + Elemento("heGeDt", FormatDateTime("ddmmyyyy", Now())) +
        Elemento("heGeHo", FormatDateTime("hhnnss", Now())) + Elemento("heVers", "2000") +
        (wPref.empty() ? std::string("   <hePref> </hePref>") + cCR : Elemento("hePref", wPref)) + " </header>");
  int wTer = 0, wBases = 0, wDocs = 0;
  auto T = [&](const char* c) { return Trim(FN(c).AsString()); };
  for (First(); !Eof(); Next()) {
    const std::string wEnqTxt = T("BDENQSIMPLESFEDTER");
    const std::string wEnq = wEnqTxt.empty() ? "" : wEnqTxt == "2" ? "NO" : wEnqTxt == "3" ? "MEI" : "SN";
    const std::string wTipoBase = T("BDTIPO").substr(0, std::min<size_t>(1, T("BDTIPO").size()));
    const std::string wTipoBL = std::string("CDILOP").find(wTipoBase.empty() ? '#' : wTipoBase[0]) != std::string::npos ? wTipoBase : "";
    const std::string wExp = T("BDCODTPNFEXP");
    const std::string wTipoDoc = wExp.empty() ? "N" : (wExp == "E" || wExp == "F" || wExp == "N" || wExp == "O" || wExp == "P" || wExp == "R") ? wExp : "";
    const bool wRet = FN("BDISSRET").AsCurrency() > Currency();
    const std::string wCodTer = T("BDCODTER");
    if (!wCodTer.empty() && std::find(FListTer.begin(), FListTer.end(), wCodTer) == FListTer.end()) {
      FListTer.push_back(wCodTer);
      ++wTer;
      std::string r = std::string(" <tompre>") + cCR + Elemento("tpCod", wCodTer);
      if (!T("BDNOMETER").empty()) r += Elemento("tpNome", Cortado(FN("BDNOMETER").AsString(), 105));
      if (!T("BDCGCTER").empty()) r += Elemento("tpDocu", Cortado(TString_KVT::GetTiraTodosSinais(FN("BDCGCTER").AsString()), 14));
      if (!T("BDIMTER").empty()) r += Elemento("tpInMu", iss::Digitos(FN("BDIMTER").AsString()));
      if (!T("BDCEPTER").empty()) r += Elemento("tpCep", TCEP::GetMascaraCEP(FN("BDCEPTER").AsString()));
      if (!FN("BDLOGRTER").AsString().empty() && !T("BDENDTER").empty())
        r += Elemento("tpLogr", Cortado(FN("BDLOGRTER").AsString() + " " + T("BDENDTER"), 105));
      r += Elemento("tpNume", FN("BDNUMTER").AsString().empty() ? std::string("S/N") : Cortado(FN("BDNUMTER").AsString(), 6));
      if (!T("BDCOMPTER").empty()) r += Elemento("tpComp", Cortado(FN("BDCOMPTER").AsString(), 45));
      if (!T("BDBAITER").empty()) r += Elemento("tpBair", Cortado(FN("BDBAITER").AsString(), 45));
      if (!T("BDNOMCID").empty()) r += Elemento("tpMuni", Cortado(FN("BDNOMCID").AsString(), 45));
      if (!FN("BDSIGLAUF").AsString().empty()) r += Elemento("tpEsta", FN("BDSIGLAUF").AsString());
      if (!T("BDCODPAIS").empty() && T("BDCODPAIS") != "30") r += Elemento("tpPais", Cortado(T("BDCODPAIS"), 3));
      if (!T("BDEMAILTER").empty()) r += Elemento("tpMail", Cortado(T("BDEMAILTER"), 60));
      if (!T("BDDDDTER").empty()) r += Elemento("tpTReD", T("BDDDDTER"));
      if (!iss::Digitos(FN("BDFONETER").AsString()).empty()) r += Elemento("tpTReN", iss::Digitos(FN("BDFONETER").AsString()));
      if (!T("BDDDDFAXTER").empty()) r += Elemento("tpTFaD", T("BDDDDFAXTER"));
      if (!iss::Digitos(FN("BDFAXTER").AsString()).empty()) r += Elemento("tpTFaN", iss::Digitos(FN("BDFAXTER").AsString()));
      if (!T("BDIETER").empty() && UpperCase(T("BDIETER")) != "ISENTO") r += Elemento("tpInEs", iss::Digitos(FN("BDIETER").AsString()));
      if (!wEnq.empty()) r += Elemento("tpSiTr", wEnq);
      a.Add(r + " </tompre>");
    }
    const std::string wBase = T("BDBASELEGAL");
    if (!wBase.empty() && std::find(FListBase.begin(), FListBase.end(), wBase) == FListBase.end()) {
      FListBase.push_back(wBase);
      ++wBases;
      std::string r = std::string(" <basleg>") + cCR + Elemento("blCod", wBase);
      if (!wTipoBL.empty()) r += Elemento("blTip", wTipoBL);
      if (!T("BDNUMERO").empty()) r += Elemento("blNum", Cortado(T("BDNUMERO"), 6));
      if (!T("BDANO").empty()) r += Elemento("blAno", Cortado(T("BDANO"), 4));
      if (!T("BDARTIGO").empty()) r += Elemento("blArt", Cortado(T("BDARTIGO"), 4));
      if (!T("BDINCISO").empty()) r += Elemento("blInc", Cortado(T("BDINCISO"), 5));
      if (!T("BDPARAGRAFO").empty()) r += Elemento("blPar", Cortado(T("BDPARAGRAFO"), 5));
      if (!T("BDALINEA").empty()) r += Elemento("blAli", Cortado(T("BDALINEA"), 1));
      if (!T("BDDESCRICAO").empty()) r += Elemento("blDes", Cortado(T("BDDESCRICAO"), 105));
      a.Add(r + " </basleg>");
    }
    if (!T("BDCHAVE").empty()) {
      ++wDocs;
      std::string r = std::string(" <docrec>") + cCR + Elemento("drCod", T("BDCHAVE"));
      if (!wCodTer.empty()) r += Elemento("drPres", wCodTer);
      r += Elemento("drTpDo", wTipoDoc.empty() ? std::string("N") : wTipoDoc);
      if (!T("BDSERIE").empty()) r += Elemento("drSeri", Cortado(T("BDSERIE"), 2));
      if (!T("BDSUBSERIE").empty()) r += Elemento("drSub", Cortado(T("BDSUBSERIE"), 3));
      if (!T("BDNUMDOCINI").empty()) r += Elemento("drNume", Cortado(T("BDNUMDOCINI"), 14));
      if (!FN("BDDATAEMISSAO").IsNull()) r += Elemento("drData", FormatDateTime("ddmmyyyy", FN("BDDATAEMISSAO").AsDateTime()));
      if (!T("BDCODMUNATVM").empty())
        r += Elemento("drCSer", Cortado(StringReplace(T("BDCODMUNATVM"), ".", "@", {rfReplaceAll}), 5));
      r += Elemento("drVSer", Trim(Cortado(GetValorCur(FN("BDVALORNOTA").AsCurrency()), 11)));
      r += Elemento("drReti", wRet ? "S" : "N");
      if (wRet) {
        r += Elemento("drBasC", Cortado(GetValorCur(FN("BDBCISSSER").AsCurrency()), 11));
        r += Elemento("drAliq", Cortado(GetValorCur(FN("BDALIQREDISSSER").AsCurrency()), 4));
        r += Elemento("drVIss", Cortado(GetValorCur(FN("BDVLRISSSER").AsCurrency()), 11));
      }
      if (!wBase.empty()) r += Elemento("drBaLe", Cortado(wBase, 5));
      const std::string wIbge = T("BDCODIBGE");
      if (!wIbge.empty()) {
        r += Elemento("drLoEs", wIbge.substr(0, std::min<size_t>(2, wIbge.size())));
        r += Elemento("drLoMu", ControlaTamString(wIbge, 5, true));
      }
      a.Add(r + " </docrec>");
    }
  }
  auto N = [](int v) { return Cortado(IntToStr(v), 5); };
  a.Add(std::string(" <trailler>") + cCR + "   <qtRegA>" + N(wTer + wBases + wDocs + 2) + "</qtRegA>" + cCR + "   <qtToPr>" +
        N(wTer) + "</qtToPr>" + cCR + "   <qtBaLe>" + N(wBases) + "</qtBaLe>" + cCR + "   <qtDoRe>" + N(wDocs) + "</qtDoRe>" +
        cCR + " </trailler>");
  a.Add("</declaracao>");
}

void TExportacaoISSParnamirimMGR::Exportar(TObjExpMunicipal& prObj) {
  TExportacoesMunicipaisDBMGR::Exportar(prObj);
  FNaoExpParticipantesParnamirim = GetCheckMarcado(prObj.FckNaoExpParticipantesParnamirim);
  FckNaoExpParticipantesJaboatao = GetCheckMarcado(prObj.FckNaoExpParticipantesJaboatao);
  FckNaoExpParticipantesOlinda = GetCheckMarcado(prObj.FckNaoExpParticipantesOlinda);
  FckNaoExpParticipantesSantoAgo = GetCheckMarcado(prObj.FckNaoExpParticipantesSantoAgo);
  struct TVolta {
    TStringListWriter& W;
    ~TVolta() { W.SetEncoding(teWindows1252); }
  } wVolta{GetArquivoExp()};
  GetArquivoExp().SetEncoding(teISO88591);
  LoopPadrao(
      cNomeDMS,
      [&] {
        GetArquivoExp().Clear();
        FListTer.clear();
        FListBase.clear();
        SetExpRegistro(true);
        CommandText(MontaSQL());
        PreencheArquivo();
        GetArquivoExp().FMantemEspacos = false;
        return true;
      },
      true,
      [&] {
        return GetCaminhoPasta("DMS" + FEmpAtu + FRefAtu.substr(0, 4) + IntToStr(StrToIntDef(FRefAtu.substr(4, 2), 0)) + ".xml");
      });
}

}  // namespace escrita
