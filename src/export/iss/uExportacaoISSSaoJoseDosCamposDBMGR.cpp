#include "export/iss/uExportacaoISSSaoJoseDosCamposDBMGR.h"

#include <memory>

#include "export/iss/uCamposISS.h"
#include "platform/enlace/StringListWriter.h"
#include "platform/kvt/String_KVT.h"
#include "platform/kvt/dao/EmpresasMGR.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace uExportacaoISSSaoJoseDosCamposDBMGR_ {
const char* const cNomeSJC = "DSF - São José dos Campos";
const char* const cZeros15 = "000000000000000";
std::string DJ(const std::string& s, int n) { return iss::BrancosDireita(s, n); }
// Left-filled with prPreenche to prTam (a longer value kept whole).
std::string EJ(const std::string& s, int n, char c = ' ') {
  const int k = Utf8Length(s);
  return k >= n ? s : std::string(n - k, c) + s;
}
constexpr int cBrasilSJC = 1058;
constexpr int cIBGESaoJoseDosCampos = 3549904;
// The joins of the entries' participant, cities, states and countries.
const char* const cJoinsLocais =
    "join VW_TTERCEIRO TER on TER.BDCODTER = MOV.BDCODTER "
    "join TCIDADE CID_TER on CID_TER.BDCODCID = TER.BDCODCID "
    "join TUF UF_TER on UF_TER.BDCODUF = CID_TER.BDCODUF "
    "join TPAIS PAIS_TER on PAIS_TER.BDCODPAIS = coalesce(TER.BDCODPAIS, CID_TER.BDCODPAIS, 1058) "
    "join TCIDADE CID_MOV on CID_MOV.BDCODCID = MOV.BDCODCID "
    "join TUF UF_MOV on UF_MOV.BDCODUF = CID_MOV.BDCODUF "
    "join TPAIS PAIS_MOV on PAIS_MOV.BDCODPAIS = coalesce(CID_MOV.BDCODPAIS, 1058) ";
}  // namespace uExportacaoISSSaoJoseDosCamposDBMGR_
using namespace uExportacaoISSSaoJoseDosCamposDBMGR_;

TExportacaoISSSaoJoseDosCamposMGR* TExportacaoISSSaoJoseDosCamposMGR::CreateMgr(TComponent* prOwner) {
  return CriaDAO<TExportacaoISSSaoJoseDosCamposMGR>(prOwner, "dmKVTConsulta", "tbTEmpresas", "TEMPRESAS", 0, tpTable, "");
}

std::string TExportacaoISSSaoJoseDosCamposMGR::GetReferencia(const std::string& prDelimitador) const {
  return FRefAtu.substr(4, 2) + prDelimitador + FRefAtu.substr(0, 4);
}

std::string TExportacaoISSSaoJoseDosCamposMGR::GetNomeArquivo() const {
  return GetCaminhoPasta("DSF_" + iss::PreencheEsquerda(FEmpAtu, 6, '0') + "_" + GetReferencia(""));
}

std::string TExportacaoISSSaoJoseDosCamposMGR::GetSQL() {
  const int k = GetTipoLancIndex();
  std::string w =
      "select MOV.BDCODEMP, MOV.BDCHAVE, ITEM.BDORDEM, MOV.BDDATAEMISSAO, MOV.BDNUMDOCINI, MOV.BDSERIE, TPNF.BDCODTPNFEXP, "
      "TER.BDCGCTER, TER.BDNOMETER, TER.BDENQSIMPLESFEDTER, TER.BDCODCID BDCODCIDTER, TER.BDCEPTER, TER.BDLOGRTER, "
      "TER.BDENDTER, TER.BDNUMTER, TER.BDCOMPTER, TER.BDBAITER, CID_TER.BDCODIBGE BDIBGETER, CID_TER.BDNOMCID BDNOMCIDTER, "
      "UF_TER.BDSIGLAUF BDUFTER, PAIS_TER.BDCODSPED BDSPEDTER, CID_MOV.BDCODIBGE BDIBGEMOV, CID_MOV.BDNOMCID BDNOMCIDMOV, "
      "UF_MOV.BDSIGLAUF BDUFMOV, UF_MOV.BDDESCUF BDDESCUFMOV, PAIS_MOV.BDCODSPED BDSPEDMOV, ATV.BDCODMUNATVM, ATV.BDIDCNAE, "
      "DED.BDCNO, DED.BDRETINSS, ISS_RET.BDCODEXP BDEXPRET, ISS_EXI.BDCODEXP BDEXPEXI, ISS_IMP.BDCODEXP BDEXPIMP, "
      "ISS.BDCODEXIGIBILIDADE, ITEM.BDALIQREDISSSER, ITEM.BDVLRCONTAB, ITEM.BDALIQREDBCISSSER, ITEM.BDDESCONTO, "
      "ITEM.BDBCISSSER, ITEM.BDVLRISSSER, ITEM.BDVLROUTRASRET, ITEM.BDOBSERVACAO, RET.BDVLRPIS, RET.BDVLRCOFINS, "
      "RET.BDVLRIR, RET.BDVLRCSOCIAL "
      "from OKA_EMP_TMOVSER MOV "
      "left join OKA_EMP_TMOVSERITENS ITEM on ITEM.BDCODEMP = MOV.BDCODEMP and ITEM.BDCHAVE = MOV.BDCHAVE "
      "left join OKA_EMP_TMOVSERDED DED on DED.BDCODEMP = MOV.BDCODEMP and DED.BDCHAVE = MOV.BDCHAVE "
      "left join OKA_EMP_TMOVSERRET RET on RET.BDCODEMP = MOV.BDCODEMP and RET.BDCHAVE = MOV.BDCHAVE "
      "left join OKA_EMP_TMOVSERDSF ISS on ISS.BDCODEMP = MOV.BDCODEMP and ISS.BDCHAVE = MOV.BDCHAVE and "
      "ISS.BDORDEM = ITEM.BDORDEM "
      "left join OKA_BASE_TTABDSFRET ISS_RET on cast(ISS_RET.BDCODMOTNAORET as varchar(10)) = ISS.BDCODMOTNAORET "
      "left join OKA_BASE_TTABDSFEXI ISS_EXI on ISS_EXI.BDCODEXIGIBILIDADE = ISS.BDCODEXIGIBILIDADE "
      "left join OKA_BASE_TTABDSFIMP ISS_IMP on cast(ISS_IMP.BDCODTIPORECOIMP as varchar(10)) = ISS.BDCODTIPORECOIMP "
      "left join TATVMUNICIPAL ATV on ATV.BDCODATVM = ITEM.BDCODATVM "
      "left join OKA_BASE_TTABTPNF TPNF on TPNF.BDCODTPNF = MOV.BDCODTPNF ";
  w += cJoinsLocais;
  w += "where MOV.BDCODEMP = " + IntToStr(StrToIntDef(FEmpAtu, 0)) + " and MOV.BDDATAEMISSAO between " + FDataIni + " and " +
       FDataFin + " and MOV.BDCODSITNF not in (2,3,4,5) ";
  if (k >= 1) w += " and MOV.BDTIPLAN = " + IntToStr(k - 1);
  if (FckNaoExpParticipantesSaoJoseDosCampos) w += " and CID_TER.BDCODIBGE <> " + IntToStr(cIBGESaoJoseDosCampos) + " ";
  w += " order by MOV.BDTIPLAN, MOV.BDDATAEMISSAO, MOV.BDCHAVE, ITEM.BDORDEM";
  return w;
}

void TExportacaoISSSaoJoseDosCamposMGR::AvisaDocumentosFora() {
  const int k = GetTipoLancIndex();
  std::string w =
      "select MOV.BDNUMDOCINI, TER.BDCODTER, CID_TER.BDCODCID BDCIDTER, UF_TER.BDCODUF BDUFTER, CID_MOV.BDCODCID BDCIDMOV, "
      "UF_MOV.BDCODUF BDUFMOV from OKA_EMP_TMOVSER MOV "
      "left join VW_TTERCEIRO TER on TER.BDCODTER = MOV.BDCODTER "
      "left join TCIDADE CID_TER on CID_TER.BDCODCID = TER.BDCODCID left join TUF UF_TER on UF_TER.BDCODUF = CID_TER.BDCODUF "
      "left join TCIDADE CID_MOV on CID_MOV.BDCODCID = MOV.BDCODCID left join TUF UF_MOV on UF_MOV.BDCODUF = CID_MOV.BDCODUF "
      "where MOV.BDCODEMP = " + IntToStr(StrToIntDef(FEmpAtu, 0)) + " and MOV.BDDATAEMISSAO between " + FDataIni + " and " +
      FDataFin + " and MOV.BDCODSITNF not in (2,3,4,5) ";
  if (k >= 1) w += " and MOV.BDTIPLAN = " + IntToStr(k - 1);
  w += " order by MOV.BDCHAVE";
  std::unique_ptr<TSQLMGR> q(TSQLMGR::CreateMgr(nullptr));
  q->CommandText(w);
  for (q->First(); !q->Eof(); q->Next()) {
    std::string f;
    if (q->FN("BDCODTER").IsNull())
      f = "participante não cadastrado";
    else if (q->FN("BDCIDTER").IsNull())
      f = "cidade do participante não informada";
    else if (q->FN("BDUFTER").IsNull())
      f = "UF da cidade do participante não informada";
    else if (q->FN("BDCIDMOV").IsNull())
      f = "cidade da prestação do serviço não informada";
    else if (q->FN("BDUFMOV").IsNull())
      f = "UF da cidade da prestação do serviço não informada";
    if (!f.empty())
      AddInformativo("Empresa: " + FEmpAtu + ", documento: " + Trim(q->FN("BDNUMDOCINI").AsString()) +
                         " - não exportado na DSF: " + f + ".",
                     cNomeSJC);
  }
}

void TExportacaoISSSaoJoseDosCamposMGR::PreencheCabecalho() {
  GetArquivoExp().Add("H" + iss::Digitos(GetDaoEmpresa()->FN("BDIMEMP").AsString()));
}

void TExportacaoISSSaoJoseDosCamposMGR::PreencheArquivo() {
  const bool wTerBrasil = FN("BDSPEDTER").AsInteger() == cBrasilSJC, wMovBrasil = FN("BDSPEDMOV").AsInteger() == cBrasilSJC;
  const int wEnq = FN("BDENQSIMPLESFEDTER").IsNull() ? -1 : FN("BDENQSIMPLESFEDTER").AsInteger();
  const int wExi = FN("BDCODEXIGIBILIDADE").AsInteger();
  const bool wSemIss = wExi >= 3 && wExi <= 7;
  // An amount with a point and two decimals, or fifteen zeros when it is not above 0.
  auto V = [&](const char* c) { return iss::Valor2(FN(c).AsCurrency()); };
  auto VP = [&](const char* c) { return FN(c).AsCurrency() > Currency() ? V(c) : std::string(cZeros15); };
  const std::string wIbgeMov = wMovBrasil ? FN("BDIBGEMOV").AsString() : std::string("9999999");
  const std::string wUfMov = wMovBrasil ? DJ(FN("BDUFMOV").AsString(), 2) : std::string(2, ' ');
  const std::string wCidMov = wMovBrasil ? std::string() : FN("BDNOMCIDMOV").AsString();
  const std::string wDescUfMov = wMovBrasil ? std::string() : FN("BDDESCUFMOV").AsString();
  const std::string wPaisMov = wMovBrasil ? std::string(4, ' ') : DJ(FN("BDSPEDMOV").AsString(), 4);
  const std::string wLocal = EJ(wIbgeMov, 7) + wUfMov + EJ(iss::Inicio(wCidMov, 50), 50) + EJ(iss::Inicio(wDescUfMov, 50), 50) +
                             wPaisMov;
  const std::string wLogr = FN("BDLOGRTER").IsNull() ? std::string("Rua") : FN("BDLOGRTER").AsString();
  std::string t = "T" + (FN("BDDATAEMISSAO").IsNull() ? std::string(10, ' ') : FormatDateTime("dd/mm/yyyy", FN("BDDATAEMISSAO").AsDateTime())) +
                  GetReferencia("/") + DJ(Trim(FN("BDNUMDOCINI").AsString()), 15) + DJ(FN("BDSERIE").AsString(), 5) +
                  DJ(FN("BDCODTPNFEXP").AsString(), 2) + (wTerBrasil ? "1" : "2") +
                  EJ(TString_KVT::GetTiraTodosSinais(wTerBrasil ? FN("BDCGCTER").AsString() : std::string("00000000000000")), 14, '0') +
                  std::string(20, ' ') + DJ(FN("BDNOMETER").AsString(), 150) +
                  EJ(wTerBrasil ? FN("BDIBGETER").AsString() : std::string("9999999"), 7) + (wEnq == 0 || wEnq == 1 ? "S" : "N") +
                  (wEnq == 3 ? "S" : "N") +
                  (FN("BDCODCIDTER").AsInteger() == GetDaoEmpresa()->FN("BDCODCID").AsInteger() ? "S" : "N") +
                  DJ(iss::Digitos(FN("BDCEPTER").AsString()), 8) + DJ(wLogr, 25) + DJ(FN("BDENDTER").AsString(), 50) +
                  DJ(FN("BDNUMTER").AsString(), 10) + DJ(FN("BDCOMPTER").AsString(), 60) + DJ(FN("BDBAITER").AsString(), 60) +
                  DJ(FN("BDUFTER").AsString(), 2) + (wTerBrasil ? std::string(4, ' ') : DJ(FN("BDSPEDTER").AsString(), 4)) +
                  DJ(FN("BDNOMCIDTER").AsString(), 50) + DJ(FN("BDCODMUNATVM").AsString(), 5) +
                  DJ(FN("BDIDCNAE").AsString(), 9) + EJ(Trim(FN("BDCNO").AsString()), 15) + (wMovBrasil ? "LOC" : "EXT") +
                  wLocal + (wMovBrasil ? "BRA" : "EXT") + wLocal +
                  DJ(FN("BDEXPRET").IsNull() ? std::string(" ") : FN("BDEXPRET").AsString(), 1) +
                  DJ(FN("BDEXPEXI").AsString(), 1) + DJ(FN("BDEXPIMP").AsString(), 1) +
                  EJ(wSemIss ? std::string("0.00") : V("BDALIQREDISSSER"), 5) + EJ(V("BDVLRCONTAB"), 15, '0') +
                  EJ(FN("BDALIQREDBCISSSER").AsCurrency() > Currency() ? V("BDALIQREDBCISSSER") : std::string(cZeros15), 15) +
                  EJ(VP("BDDESCONTO"), 15) + cZeros15 + EJ(V("BDBCISSSER"), 15, '0') + EJ(VP("BDVLRPIS"), 15) +
                  EJ(VP("BDVLRCOFINS"), 15) + EJ(VP("BDRETINSS"), 15) + EJ(VP("BDVLRIR"), 15) + EJ(VP("BDVLRCSOCIAL"), 15) +
                  EJ(VP("BDVLROUTRASRET"), 15) +
                  DJ(wSemIss || FN("BDVLRISSSER").AsCurrency() == Currency() ? std::string(cZeros15) : V("BDVLRISSSER"), 15) +
                  DJ(FN("BDOBSERVACAO").AsString(), 2000);
  GetArquivoExp().Add(t);
}

void TExportacaoISSSaoJoseDosCamposMGR::Exportar(TObjExpMunicipal& prObj) {
  TExportacoesMunicipaisDBMGR::Exportar(prObj);
  FckNaoExpParticipantesSaoJoseDosCampos = GetCheckMarcado(prObj.FckNaoExpParticipantesSaoJoseDosCampos);
  LoopPadrao(
      cNomeSJC,
      [&] {
        GetArquivoExp().Clear();
        SetDataIniFin();
        SetExpRegistro(true);
        AvisaDocumentosFora();
        CommandText(GetSQL());
        First();
        if (IsEmpty()) return true;
        PreencheCabecalho();
        for (First(); !Eof(); Next()) PreencheArquivo();
        GetArquivoExp().FMantemEspacos = true;
        return true;
      },
      false, [&] { return GetNomeArquivo() + ".txt"; });
}

}  // namespace escrita
