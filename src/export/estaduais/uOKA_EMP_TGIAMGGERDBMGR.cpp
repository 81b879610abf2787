#include "export/estaduais/uOKA_EMP_TGIAMGGERDBMGR.h"

#include <memory>

#include "platform/enlace/servidor/MetodosClient.h"
#include "platform/enlace/servidor/TabelaPadrao.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/VerificaoNotasCanceladas.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/ParserFormulaKVT.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"

namespace escrita {

// ---- 070 occurrences

TOKA_EMP_TOCOMG070MGR* TOKA_EMP_TOCOMG070MGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_EMP_TOCOMG070MGR>(prOwner, LigacaoTabela("OKA_EMP_TOCOMG070", prCad));
}

int TOKA_EMP_TOCOMG070MGR::GetChaveServidor(int prCodEmp, int prTipo, int prQtd) {
  TYKMetodosClient w(&Conexao());
  return w.GetChave_LancamentoOcorrenciasGIA("OKA_EMP_TOCOMG070", "BDCHAVE", "[\"BDCODEMP\", \"BDCODTPOCO\"]",
                                             "[\"" + IntToStr(prCodEmp) + "\", \"" + IntToStr(prTipo) + "\"]", 0,
                                             prQtd);
}

void TOKA_EMP_TOCOMG070MGR::GerarOcorrenciaAutomaticaDAPI070(int prCodEmp, int prReferencia, int prPeriodo) {
  std::unique_ptr<TSQLMGR> w(TSQLMGR::CreateMgr(nullptr));
  TTextoSQL s(
      "SELECT ENT.BDCODEMP, ENT.BDREFLAN, ENT.BDNUMDOCINI, ENT.BDSERIE, ENT.BDDATAENTRADAENT, SUM(C197.BDVLRICMS) "
      "BDVALOR FROM OKA_EMP_TMOVENT ENT JOIN OKA_EMP_TC195ENT C195 ON (C195.BDCODEMP = ENT.BDCODEMP AND "
      "C195.BDCHAVE = ENT.BDCHAVE) JOIN OKA_EMP_TC197ENT C197 ON (C197.BDCODEMP = C195.BDCODEMP AND C197.BDCHAVE = "
      "C195.BDCHAVE AND C197.BDORDEMOBS = C195.BDORDEMOBS) LEFT OUTER JOIN VW_TEMPRESAS_REF EMP ON (EMP.BDCODEMP = "
      "ENT.BDCODEMP) LEFT OUTER JOIN TCIDADE CID ON (CID.BDCODCID = EMP.BDCODCID) WHERE ENT.BDCODEMP = ");
  s << prCodEmp << " AND ENT.BDMODELO = 55 AND ENT.BDREFLAN = " << prReferencia;
  TTextoSQL r(" AND (SELECT FIRST 1 AJU.BDCODAJUPAD FROM OKA_BASE_TTABCODAJU AJU WHERE AJU.BDCODAJU = C197.BDCODAJU) = "
       "'MG10000013' AND CID.BDCODUF = 11 AND C197.BDVLRICMS > 0 GROUP BY ENT.BDCODEMP, ENT.BDREFLAN, "
       "ENT.BDNUMDOCINI, ENT.BDSERIE, ENT.BDDATAENTRADAENT ORDER BY ENT.BDDATAENTRADAENT, ENT.BDNUMDOCINI, "
       "ENT.BDSERIE");
  w->CommandText(s.Texto() + " AND " + TVerificaoNotasCanceladas::GetSQLDiferenteCancelada("ENT") + r.Texto());
  GravarOcorrenciasAutomaticas(w.get(), prCodEmp, prPeriodo);
}

void TOKA_EMP_TOCOMG070MGR::GravarOcorrenciasAutomaticas(TSQLMGR* prSomas, int prCodEmp, int prPeriodo) {
  FListaTOL.clear();
  const int N = prSomas->RecordCount();
  if (N <= 0) return;
  // One request for the whole block: keys last - N + 1 ... last.
  int wChave = GetChaveServidor(prCodEmp, cTipoAutomatico, N) - N + 1;
  for (prSomas->First(); !prSomas->Eof(); prSomas->Next()) {
    Append();
    FieldByName("BDCODEMP").SetAsInteger(prSomas->FN("BDCODEMP").AsInteger());
    FieldByName("BDCODTPOCO").SetAsInteger(cTipoAutomatico);
    FieldByName("BDCHAVE").SetAsInteger(wChave);
    FieldByName("BDORDEMMOTIVO").SetAsInteger(cMotivoAutomatico);
    FieldByName("BDREFERENCIA").SetAsInteger(prSomas->FN("BDREFLAN").AsInteger());
    FieldByName("BDNRNOTA").SetAsInteger(prSomas->FN("BDNUMDOCINI").AsInteger());
    FieldByName("BDSERIE").SetAsString(prSomas->FN("BDSERIE").AsString());
    FieldByName("BDDATAEMISSAO").SetAsDateTime(prSomas->FN("BDDATAENTRADAENT").AsDateTime());
    FieldByName("BDDATAVISTO").SetAsDateTime(prSomas->FN("BDDATAENTRADAENT").AsDateTime());
    FieldByName("BDVALOR").SetAsCurrency(Currency(prSomas->FN("BDVALOR").AsFloat()));
    Post();
    FListaTOL.push_back({prSomas->FN("BDCODEMP").AsInteger(), prSomas->FN("BDREFLAN").AsInteger(), prPeriodo,
                         wChave++, cTipoAutomatico});
  }
  CommitRetanning();
}

void TOKA_EMP_TOCOMG070MGR::GravarOcorrenciaAutomaticaTOL() {
  if (FListaTOL.empty()) return;
  std::unique_ptr<TDAOFactory> t(
      CriaMgrTabela<TDAOFactory>(nullptr, LigacaoTabela("TOL_OKA_EMP_TGIAMGGER_070OCOMG", true)));
  for (const auto& p : FListaTOL) {
    t->Append();
    t->FieldByName("BDCODEMP").SetAsInteger(p.CodEmp);
    t->FieldByName("BDREFERENCIA").SetAsInteger(p.Referencia);
    t->FieldByName("BDCODPERIODO").SetAsInteger(p.Periodo);
    t->FieldByName("BDCHAVE070OCO").SetAsInteger(p.Chave);
    t->FieldByName("BDCODTPOCO").SetAsInteger(p.Tipo);
    t->Post();
  }
  t->CommitRetanning();
}

void TOKA_EMP_TOCOMG070MGR::ExcluirOcorrenciaAutomaticaSemTOL() {
  for (const auto& p : FListaTOL) {
    TTextoSQL d(" DELETE FROM OKA_EMP_TOCOMG070 A WHERE A.BDCODEMP = ");
    d << p.CodEmp << " AND A.BDCODTPOCO = " << p.Tipo << " AND A.BDCHAVE = " << p.Chave
      << " AND A.BDORDEMMOTIVO = " << cMotivoAutomatico
      << " AND NOT EXISTS(SELECT 1 FROM TOL_OKA_EMP_TGIAMGGER_070OCOMG T WHERE T.BDCODEMP = A.BDCODEMP AND "
         "T.BDCODTPOCO = A.BDCODTPOCO AND T.BDCHAVE070OCO = A.BDCHAVE) ROWS 1";
    Conexao().ExecSQL(d.Texto());
  }
  FListaTOL.clear();
}

// ---- value rows

TOKA_EMP_TGIAMGGERREGMGR* TOKA_EMP_TGIAMGGERREGMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_EMP_TGIAMGGERREGMGR>(
      prOwner, LigacaoTabela("OKA_EMP_TGIAMGGERREG", prCad, false, false, "", "TBOKA_EMP_TGIAMGGERREG"));
}

// ---- per-nature rows

TOKA_EMP_TGIAMGGERNATMGR* TOKA_EMP_TGIAMGGERNATMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_EMP_TGIAMGGERNATMGR>(
      prOwner, LigacaoTabela("OKA_EMP_TGIAMGGERNAT", prCad, false, false, "", "TBOKA_EMP_TGIAMGGERNAT"));
}

// ---- header and generation

TOKA_EMP_TGIAMGGERMGR* TOKA_EMP_TGIAMGGERMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  auto* w = CriaMgrTabela<TOKA_EMP_TGIAMGGERMGR>(
      prOwner, LigacaoTabela("OKA_EMP_TGIAMGGER", prCad, false, false, "", "TBOKA_EMP_TGIAMGGER"));
  w->Criar_Contabilizacao(100);
  w->FOcorrenciaDapi070 = TOKA_EMP_TOCOMG070MGR::CreateMgr(w, true);
  w->SetDAOGIAGERREG(TOKA_EMP_TGIAMGGERREGMGR::CreateMgr(w, prCad));
  w->SetDAOGIAGERNAT(TOKA_EMP_TGIAMGGERNATMGR::CreateMgr(w, true));
  return w;
}

void TOKA_EMP_TGIAMGGERMGR::SetCarregaFormulas() {
  const int wRef = FRefAtu > 0 ? FRefAtu : FRefIni;
  const TDateTime wInicio = EncodeDate(wRef / 100, wRef % 100, 1);
  TTextoSQL w(
      "SELECT FORM.*, QUADRO.bdcodtipo, QUADRO.BDCLASSIFICACAO FROM OKA_ESTADOS_TCONFGIAMGFORM FORM JOIN "
      "OKA_ESTADOS_TCONFGIAMGQ QUADRO ON (QUADRO.bdcodquadro = FORM.bdcodquadro) WHERE FORM.bdcodconf = ");
  w << FConfAtu << " AND QUADRO.bdcodtipo NOT IN (116, 149) AND (FORM.BDINIVALIDADE IS NULL OR FORM.BDINIVALIDADE <= ";
  w.Data(wInicio);
  w << ") ORDER BY FORM.BDCODQUADRO, FORM.BDNUMCAMPO";
  CarregaFormulas(w.Texto());
}

void TOKA_EMP_TGIAMGGERMGR::CalculaPrincipal() {
  if (FOcorrenciaDapi070) FOcorrenciaDapi070->GerarOcorrenciaAutomaticaDAPI070(FEmpAtu, FRefAtu, FPerApu + 1);
  TOKA_EMP_TGIAPADRAOGERMGR::CalculaPrincipal();
  AvisoParticipantesSemCidade();
}

void TOKA_EMP_TGIAMGGERMGR::AvisoParticipantesSemCidade() {
  if (!FInconsistencia) return;
  TTextoSQL w(
      "select O.BDCODTER from OKA_EMP_TOCOMG O join VW_TTERCEIRO T on (T.BDCODTER = O.BDCODTER) where "
      "T.BDCODCID is null and O.BDCODEMP = ");
  w << FEmpAtu << " and O.BDREFERENCIA between " << FRefIni << " and " << (FRefFim > 0 ? FRefFim : FRefIni)
    << " order by O.BDCODTER, O.BDCHAVE";
  for (const auto& l : Conexao().ConsultaSQL(w.Texto()))
    FInconsistencia->Add_Informativo("Participante: " + IntToStr(static_cast<int>(l[0].AsInt64Def())) +
                                     ". Cidade não informada!");
}

void TOKA_EMP_TGIAMGGERMGR::CompletaCalculo() {
  const bool wRollBack = GetRollBackExecucao();
  if (!wRollBack && FOcorrenciaDapi070) FOcorrenciaDapi070->GravarOcorrenciaAutomaticaTOL();
  TOKA_EMP_TGIAPADRAOGERMGR::CompletaCalculo();
  if ((wRollBack || GetRollBackExecucao()) && FOcorrenciaDapi070) FOcorrenciaDapi070->ExcluirOcorrenciaAutomaticaSemTOL();
}

void TOKA_EMP_TGIAMGGERMGR::ContabilizaTotCFOP(bool prCarregarContas) {
  ContabilizaTotCFOPQuadros(prCarregarContas, 2, 3, 35, 3);
}

}  // namespace escrita
