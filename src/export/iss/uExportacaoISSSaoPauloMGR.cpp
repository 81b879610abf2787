#include "export/iss/uExportacaoISSSaoPauloMGR.h"

#include "export/iss/uCamposISS.h"
#include "platform/enlace/StringListWriter.h"
#include "platform/kvt/String_KVT.h"
#include "platform/kvt/dao/EmpresasMGR.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace uExportacaoISSSaoPauloMGR_ {
const char* const cNomeSaoPaulo = "NFTS - São Paulo";
std::string DS(const std::string& s, int n) { return iss::BrancosDireita(s, n); }
std::string ZS(const std::string& s, int n) { return iss::PreencheEsquerda(s, n, '0'); }
// 'YYYY-MM-DD' (quoted) as YYYYMMDD.
std::string DataSP(const std::string& s) { return s.size() >= 11 ? s.substr(1, 4) + s.substr(6, 2) + s.substr(9, 2) : s; }
}  // namespace uExportacaoISSSaoPauloMGR_
using namespace uExportacaoISSSaoPauloMGR_;

TExportacaoISSSaoPauloMGR* TExportacaoISSSaoPauloMGR::CreateMgr(TComponent* prOwner) {
  return CriaDAO<TExportacaoISSSaoPauloMGR>(prOwner, "dmKVTConsulta", "tbTEmpresas", "TEMPRESAS", 0, tpTable, "");
}

std::string TExportacaoISSSaoPauloMGR::GetCodigoServico(const std::string& prAtividade) {
  return ZS(Trim(prAtividade) < std::string("9000") ? iss::Digitos(prAtividade) : std::string(), 5);
}

std::string TExportacaoISSSaoPauloMGR::MontaSQL() {
  std::vector<std::string> w;
  w.push_back("select SER.BDCODEMP, SER.BDCHAVE, SER.BDSERIE, SER.BDNUMDOCINI, SER.BDDATAEMISSAO, SER.BDVALORNOTA, "
              "TP.BDCODTPNF, SER.BDCODSITNF, SERITENS.BDORDEM, SERITENS.BDALIQREDISSSER, DED.BDVLRMATERIAIS, "
              "ATVM.BDCODMUNATVM, RET.BDISSRET, VWTER.BDIMTER, VWTER.BDNOMETER, VWTER.BDCGCTER, VWTER.BDCEPTER, "
              "VWTER.BDLOGRTER, VWTER.BDENDTER, VWTER.BDNUMTER, VWTER.BDCOMPTER, VWTER.BDBAITER, CID.BDNOMCID, UF.BDSIGLAUF, "
              "VWTER.BDEMAILTER, VWTER.BDENQSIMPLESFEDTER from (");
  GetSubSelectMovSer(w, FEmpAtu, IntToStr(GetTipoLancIndex()), "", "", false, false, false);
  w.push_back(") SER left join VW_TTERCEIRO VWTER on VWTER.BDCODTER = SER.BDCODTER "
              "left join TCIDADE CID on CID.BDCODCID = VWTER.BDCODCID left join TUF UF on UF.BDCODUF = CID.BDCODUF "
              "left join OKA_BASE_TTABTPNF TP on TP.BDCODTPNF = coalesce(SER.BDCODTPNF, 6) "
              "left join OKA_EMP_TMOVSERITENS SERITENS on SERITENS.BDCODEMP = SER.BDCODEMP and SERITENS.BDCHAVE = SER.BDCHAVE "
              "left join OKA_EMP_TMOVSERDED DED on DED.BDCODEMP = SER.BDCODEMP and DED.BDCHAVE = SER.BDCHAVE "
              "left join TATVMUNICIPAL ATVM on ATVM.BDCODATVM = SERITENS.BDCODATVM "
              "left join OKA_EMP_TMOVSERRET RET on RET.BDCODEMP = SER.BDCODEMP and RET.BDCHAVE = SER.BDCHAVE "
              "where SER.BDTIPLAN = 1 ");
  // Only the providers of São Paulo are left out: an entry whose provider has no city stays.
  if (!FNaoExpParticipantesSaoPaulo)
    w.push_back(" and not (coalesce(upper(CID.BDNOMCID), '') = 'SÃO PAULO' and coalesce(CID.BDCODUF, 0) = 26) ");
  w.push_back(" order by SER.BDDATAEMISSAO, SER.BDCHAVE, SERITENS.BDORDEM");
  std::string t;
  for (const std::string& l : w) t += l + "\n";
  return t;
}

void TExportacaoISSSaoPauloMGR::PreencheCabecalho() {
  GetArquivoExp().Add("1002" + DS(GetDaoEmpresa()->FN("BDIMEMP").AsString(), 8) + DataSP(FDataIni) + DataSP(FDataFin));
}

void TExportacaoISSSaoPauloMGR::PreencheArquivo() {
  const std::string wDoc = TString_KVT::GetTiraTodosSinais(FN("BDCGCTER").AsString());
  const int wTpnf = FN("BDCODTPNF").IsNull() ? 6 : FN("BDCODTPNF").AsInteger();
  const int wEnq = StrToIntDef(Trim(FN("BDENQSIMPLESFEDTER").AsString()), 0);
  GetArquivoExp().Add(
      "402" + DS(FN("BDSERIE").AsString(), 5) + ZS(Trim(FN("BDNUMDOCINI").AsString()), 12) +
      (FN("BDDATAEMISSAO").IsNull() ? std::string(8, ' ') : FormatDateTime("yyyymmdd", FN("BDDATAEMISSAO").AsDateTime())) +
      (FN("BDCODSITNF").AsInteger() == 2 ? "C" : "N") + (wTpnf == 6 ? "T" : wTpnf == 7 ? "I" : "J") +
      GetCentavos("BDVALORNOTA", 15) + GetCentavos("BDVLRMATERIAIS", 15) + GetCodigoServico(FN("BDCODMUNATVM").AsString()) +
      "0000" + GetCentavos("BDALIQREDISSSER", 4) + (FN("BDISSRET").AsCurrency() > Currency() ? "1" : "2") +
      (wDoc.size() == 14 ? "2" : "1") + ZS(wDoc, 14) +
      ZS(Trim(FN("BDSIGLAUF").AsString()) == "SP" ? iss::Digitos(FN("BDIMTER").AsString()) : std::string(), 8) +
      DS(wDoc.empty() ? FN("BDNOMETER").AsString() : std::string(), 75) + DS(FN("BDLOGRTER").AsString(), 3) +
      DS(FN("BDENDTER").AsString(), 50) + DS(FN("BDNUMTER").AsString(), 10) + DS(FN("BDCOMPTER").AsString(), 30) +
      DS(FN("BDBAITER").AsString(), 30) + DS(FN("BDNOMCID").AsString(), 50) + DS(FN("BDSIGLAUF").AsString(), 2) +
      ZS(iss::Digitos(FN("BDCEPTER").AsString()), 8) + DS(FN("BDEMAILTER").AsString(), 75) + "1" +
      (wEnq == 0 || wEnq == 1 ? "4" : wEnq == 2 ? "0" : "5") + std::string(8, ' '));
  FVlrTotalSer += FN("BDVALORNOTA").AsCurrency();
  FVlrTotalDed += FN("BDVLRMATERIAIS").AsCurrency();
}

void TExportacaoISSSaoPauloMGR::PreencheRodape() {
  GetArquivoExp().Add("9" + ZS(IntToStr(GetArquivoExp().Count() - 1), 7) +
                      GetCentavos(FVlrTotalSer, "total dos serviços", "", 15) +
                      GetCentavos(FVlrTotalDed, "total das deduções", "", 15));
}

void TExportacaoISSSaoPauloMGR::Exportar(TObjExpMunicipal& prObj) {
  TExportacoesMunicipaisDBMGR::Exportar(prObj);
  FNaoExpParticipantesSaoPaulo = GetCheckMarcado(prObj.FckNaoExpParticipantesSaoPaulo);
  LoopPadrao(
      cNomeSaoPaulo,
      [&] {
        GetArquivoExp().Clear();
        FVlrTotalSer = FVlrTotalDed = Currency();
        SetExpRegistro(true);
        CommandText(MontaSQL());
        First();
        if (IsEmpty()) return true;
        PreencheCabecalho();
        for (First(); !Eof(); Next()) PreencheArquivo();
        PreencheRodape();
        return true;
      },
      false, [&] { return GetCaminhoPasta("NFTS" + FEmpAtu + "_" + FRefAtu + ".txt"); });
}

}  // namespace escrita
