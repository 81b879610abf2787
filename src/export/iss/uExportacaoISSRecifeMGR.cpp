#include "export/iss/uExportacaoISSRecifeMGR.h"

#include "export/iss/uCamposISS.h"
#include "platform/enlace/StringListWriter.h"
#include "platform/kvt/String_KVT.h"
#include "platform/kvt/dao/EmpresasMGR.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace uExportacaoISSRecifeMGR_ {
std::string DR(const std::string& s, int n) { return iss::BrancosDireita(s, n); }
std::string ZR(const std::string& s, int n) { return iss::PreencheEsquerda(s, n, '0'); }
std::string ZCorta(const std::string& s, int n) { return iss::Inicio(ZR(s, n), n); }
std::string DataR(const std::string& s) { return s.size() >= 11 ? s.substr(1, 4) + s.substr(6, 2) + s.substr(9, 2) : s; }
std::string DataCampoR(TField& f) { return f.IsNull() ? std::string(8, ' ') : FormatDateTime("yyyymmdd", f.AsDateTime()); }
}  // namespace uExportacaoISSRecifeMGR_
using namespace uExportacaoISSRecifeMGR_;

TExportacaoISSRecifeMGR* TExportacaoISSRecifeMGR::CreateMgr(TComponent* prOwner) {
  return CriaDAO<TExportacaoISSRecifeMGR>(prOwner, "dmKVTConsulta", "tbTEmpresas", "TEMPRESAS", 0, tpTable, "");
}

TExportacaoISSNFTSV_RJMGR* TExportacaoISSNFTSV_RJMGR::CreateMgr(TComponent* prOwner) {
  return CriaDAO<TExportacaoISSNFTSV_RJMGR>(prOwner, "dmKVTConsulta", "tbTEmpresas", "TEMPRESAS", 0, tpTable, "");
}

// Recife's providers are left out unless the box keeps them; an entry whose provider has no city stays.
std::string TExportacaoISSRecifeMGR::GetCondicaoCidade() const {
  return FNaoExpParticipantes ? std::string()
                              : " and not (coalesce(upper(CID.BDNOMCID), '') = 'RECIFE' and coalesce(CID.BDCODUF, 0) = 16) ";
}

std::string TExportacaoISSNFTSV_RJMGR::GetCondicaoCidade() const {
  return FNaoExpParticipantes
             ? " and not (coalesce(upper(CID.BDNOMCID), '') = 'RIO DE JANEIRO' and coalesce(CID.BDCODUF, 0) = 19) "
             : std::string();
}

std::string TExportacaoISSRecifeMGR::MontaSQL() {
  std::vector<std::string> w;
  w.push_back("select SER.BDCODEMP, SER.BDCHAVE, SER.BDSERIE, SER.BDNUMDOCINI, SER.BDDATAEMISSAO, SER.BDCODTPNF, "
              "SER.BDCODSITNF, TP.BDCODTPNFEXP, SERITENS.BDORDEM, SERITENS.BDALIQREDISSSER, SERITENS.BDVLRISSSER, "
              "SERITENS.BDVLRCONTAB, ATVM.BDCODMUNATVM, ATVM.BDIDCNAE, RET.BDISSRET, NATOPSER.BDCODNATOPSER, DED.BDCNO, "
              "CADPRO.BDDESCPROD, B.BDCODBENEFICIO, VWTER.BDIMTER, VWTER.BDNOMETER, VWTER.BDCGCTER, VWTER.BDCEPTER, "
              "VWTER.BDLOGRTER, VWTER.BDENDTER, VWTER.BDNUMTER, VWTER.BDCOMPTER, VWTER.BDBAITER, VWTER.BDCODCID BDCODCIDTER, "
              "CID.BDNOMCID, UF.BDSIGLAUF, VWTER.BDEMAILTER, VWTER.BDDDDTER, VWTER.BDFONETER, VWTER.BDIETER, "
              "VWTER.BDENQSIMPLESFEDTER /*0 - ME 1 - EPP 2 - Normal 3 - MEI*/, "
              // The entry's deduction on its first item line; the first payment's date.
              "iif(SERITENS.BDORDEM is null or SERITENS.BDORDEM = (select min(I2.BDORDEM) from OKA_EMP_TMOVSERITENS I2 "
              "where I2.BDCODEMP = SER.BDCODEMP and I2.BDCHAVE = SER.BDCHAVE), coalesce(DED.BDVLRMATERIAIS, 0), 0) BDVLRMATERIAIS, "
              "(select min(PG.BDDATAPGTOPAR) from OKA_EMP_TMOVSERPARPGTO PG where PG.BDCODEMP = SER.BDCODEMP and "
              "PG.BDCHAVE = SER.BDCHAVE) BDDATAPGTOPAR from (");
  GetSubSelectMovSer(w, FEmpAtu, IntToStr(GetTipoLancIndex()), "", "", false, false, false);
  w.push_back(") SER left join VW_TTERCEIRO VWTER on VWTER.BDCODTER = SER.BDCODTER "
              "left join TCIDADE CID on CID.BDCODCID = VWTER.BDCODCID left join TUF UF on UF.BDCODUF = CID.BDCODUF "
              "left join OKA_BASE_TTABTPNF TP on TP.BDCODTPNF = SER.BDCODTPNF "
              "left join OKA_EMP_TMOVSERITENS SERITENS on SERITENS.BDCODEMP = SER.BDCODEMP and SERITENS.BDCHAVE = SER.BDCHAVE "
              "left join OKA_EMP_TMOVSERDED DED on DED.BDCODEMP = SER.BDCODEMP and DED.BDCHAVE = SER.BDCHAVE "
              "left join TATVMUNICIPAL ATVM on ATVM.BDCODATVM = SERITENS.BDCODATVM "
              "left join OKA_EMP_TMOVSERRET RET on RET.BDCODEMP = SER.BDCODEMP and RET.BDCHAVE = SER.BDCHAVE "
              "left join OKA_BASE_TNATOPSER NATOPSER on NATOPSER.BDORDEMNATOPSER = SERITENS.BDORDEMNATOPSER "
              "left join OKA_EMP_TA170 A170 on A170.BDCODEMP = SERITENS.BDCODEMP and A170.BDCHAVE = SERITENS.BDCHAVE and "
              "A170.BDORDEM = SERITENS.BDORDEM "
              "left join TCADPRO_VINC CADPRO on CADPRO.BDCODPROD = A170.BDCODPROD and CADPRO.BDCODEMP = A170.BDCODEMP "
              "left join OKA_EMP_TBENEFICIOFISCALISS F on F.BDCODEMP = SERITENS.BDCODEMP and F.BDCHAVE = SERITENS.BDCHAVE and "
              "F.BDORDEM = SERITENS.BDORDEM "
              "left join OKA_BASE_TBENEFICIOFISCAL B on B.BDORDEMBENEFICIO = F.BDORDEMBENEFICIO "
              "where SER.BDTIPLAN = 1 ");
  w.push_back(GetCondicaoCidade());
  w.push_back(" order by SER.BDDATAEMISSAO, SER.BDCHAVE, SERITENS.BDORDEM");
  std::string t;
  for (const std::string& l : w) t += l + "\n";
  return t;
}

void TExportacaoISSRecifeMGR::PreencheCabecalho() {
  const std::string c = TString_KVT::GetTiraTodosSinais(GetDaoEmpresa()->FN("BDCNPJEMP").AsString());
  GetArquivoExp().Add("10003" + std::string(c.size() == 14 ? "2" : "1") + ZR(c, 14) +
                      ZCorta(iss::Digitos(GetDaoEmpresa()->FN("BDIMEMP").AsString()), 15) + DataR(FDataIni) + DataR(FDataFin));
}

std::string TExportacaoISSRecifeMGR::GetTipoDocumento() {
  const int t = FN("BDCODTPNF").AsInteger();
  return t == 0 || t == 176 ? "01" : t == 177 ? "02" : t == 178 ? "03" : "04";
}

std::string TExportacaoISSNFTSV_RJMGR::GetTipoDocumento() { return ZCorta(Trim(FN("BDCODTPNFEXP").AsString()), 2); }

std::string TExportacaoISSRecifeMGR::GetPrestador() {
  const std::string d = TString_KVT::GetTiraTodosSinais(FN("BDCGCTER").AsString());
  return std::string(d.size() == 14 ? "2" : "1") + ZR(d.empty() ? std::string("99999999050") : d, 14) +
         (FN("BDCODCIDTER").AsInteger() == 2913 ? ZCorta(iss::Digitos(FN("BDIMTER").AsString()), 15) : std::string(15, '0'));
}

std::string TExportacaoISSNFTSV_RJMGR::GetPrestador() {
  const std::string d = TString_KVT::GetTiraTodosSinais(FN("BDCGCTER").AsString());
  return std::string(d.empty() ? "3" : d.size() == 14 ? "2" : "1") + ZR(d, 14) +
         ZCorta(iss::Digitos(FN("BDIMTER").AsString()), 15);
}

std::string TExportacaoISSRecifeMGR::GetTelefone() { return DR(iss::Digitos(FN("BDFONETER").AsString()), 11); }

std::string TExportacaoISSNFTSV_RJMGR::GetTelefone() {
  return DR(iss::Digitos(FN("BDDDDTER").AsString() + FN("BDFONETER").AsString()), 11);
}

std::string TExportacaoISSRecifeMGR::GetAtividade() {
  return DR(iss::Digitos(FN("BDCODMUNATVM").AsString()), 4) + ZCorta(iss::Digitos(FN("BDIDCNAE").AsString()), 20);
}

std::string TExportacaoISSNFTSV_RJMGR::GetAtividade() {
  const std::string a = iss::Digitos(FN("BDCODMUNATVM").AsString());
  return DR(a, 4) + std::string(11, ' ') + ZCorta(Trim(FN("BDCODBENEFICIO").AsString()), 3) + DR(a, 6);
}

void TExportacaoISSRecifeMGR::PreencheArquivo() {
  const int s = FN("BDCODSITNF").AsInteger();
  const int e = StrToIntDef(Trim(FN("BDENQSIMPLESFEDTER").AsString()), 0);
  const bool wRetido = FN("BDISSRET").AsCurrency() > Currency();
  const std::string wCno = Trim(FN("BDCNO").AsString());
  const std::string wNat = Trim(FN("BDCODNATOPSER").AsString());
  GetArquivoExp().Add(
      "40" + GetTipoDocumento() + DR(FN("BDSERIE").AsString(), 5) + ZCorta(Trim(FN("BDNUMDOCINI").AsString()), 15) +
      DataCampoR(FN("BDDATAEMISSAO")) + (s >= 2 && s <= 5 ? "2" : "1") + GetPrestador() +
      ZCorta(iss::Digitos(FN("BDIETER").AsString()), 15) + DR(FN("BDNOMETER").AsString(), 115) +
      DR(FN("BDLOGRTER").AsString(), 3) + DR(FN("BDENDTER").AsString(), 125) + DR(FN("BDNUMTER").AsString(), 10) +
      DR(FN("BDCOMPTER").AsString(), 60) + DR(FN("BDBAITER").AsString(), 72) + DR(FN("BDNOMCID").AsString(), 50) +
      DR(FN("BDSIGLAUF").AsString(), 2) + ZCorta(iss::Digitos(FN("BDCEPTER").AsString()), 8) + GetTelefone() +
      DR(FN("BDEMAILTER").AsString(), 80) + ZCorta(wNat.empty() ? std::string("00") : wNat, 2) + std::string(54, ' ') +
      (e == 0 || e == 1 || e == 3 ? "1" : "0") + GetAtividade() + GetCentavos("BDALIQREDISSSER", 5) +
      GetCentavos("BDVLRCONTAB", 15) + GetCentavos("BDVLRMATERIAIS", 15) + std::string(30, ' ') +
      GetCentavos("BDVLRISSSER", 15) + (wRetido ? "1" : "0") +
      DataCampoR(wRetido && !FN("BDDATAPGTOPAR").IsNull() ? FN("BDDATAPGTOPAR") : FN("BDDATAEMISSAO")) +
      (wCno.empty() ? std::string(15, ' ') : DR("CO" + wCno, 15)) + std::string(15, ' ') +
      iss::Inicio(FN("BDDESCPROD").AsString(), 4000));
  FVLRTTLSERVICOS += FN("BDVLRCONTAB").AsCurrency();
  FVLRTTLDEDUCOES += FN("BDVLRMATERIAIS").AsCurrency();
}

void TExportacaoISSRecifeMGR::PreencheRodape() {
  GetArquivoExp().Add("90" + ZR(IntToStr(GetArquivoExp().Count() - 1), 8) +
                      GetCentavos(FVLRTTLSERVICOS, "total dos serviços", "", 15) +
                      GetCentavos(FVLRTTLDEDUCOES, "total das deduções", "", 15) + std::string(30, '0'));
}

void TExportacaoISSRecifeMGR::Exportar(TObjExpMunicipal& prObj) {
  TExportacoesMunicipaisDBMGR::Exportar(prObj);
  FNaoExpParticipantes = GetCheckMarcado(dynamic_cast<TExportacaoISSNFTSV_RJMGR*>(this)
                                             ? prObj.FckNaoExpParticipantesRioJaneiro
                                             : prObj.FckNaoExpParticipantesRecife);
  LoopPadrao(
      GetNomeLeiaute(),
      [&] {
        GetArquivoExp().Clear();
        FVLRTTLSERVICOS = FVLRTTLDEDUCOES = Currency();
        SetExpRegistro(true);
        CommandText(MontaSQL());
        First();
        if (IsEmpty()) return true;
        PreencheCabecalho();
        for (First(); !Eof(); Next()) PreencheArquivo();
        PreencheRodape();
        return true;
      },
      false, [&] { return GetCaminhoPasta(GetPrefixoArquivo() + FEmpAtu + "_" + FRefAtu + ".txt"); });
}

}  // namespace escrita
