#include "assessment/subassessment/uOKA_EMP_TICMSSPEDGERDBMGR.h"

#include "assessment/adjustments/uTOL_OKA_EMP_TAPUEDB.h"
#include "assessment/subassessment/uFuncoesFormulaApuracao.h"
#include "assessment/subassessment/uOKA_BASE_TCONFICMSSPEDDBMGR.h"
#include "assessment/subassessment/uOKA_EMP_TICMSSPEDGERREGDBMGR.h"
#include "assessment/subassessment/uOKA_EMP_TICMSSPEDSTUFDBMGR.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/dao/ParserFormulaKVT.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TextoSQL.h"

namespace escrita {

TOKA_EMP_TICMSSPEDGERMGR* TOKA_EMP_TICMSSPEDGERMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  auto* w = CriaMgrTabela<TOKA_EMP_TICMSSPEDGERMGR>(prOwner, LigacaoTabela("OKA_EMP_TICMSSPEDGER", prCad));
  w->FDAOREG = TOKA_EMP_TICMSSPEDGERREGMGR::CreateMgr(w, prCad);
  w->FDAOSTUF = TOKA_EMP_TICMSSPEDSTUFMGR::CreateMgr(w, prCad);
  return w;
}

void TOKA_EMP_TICMSSPEDGERMGR::SetCriaParser() {
  RegistraFuncoesFormulaApuracao();
  TOKA_EMP_TICMSSPEDGER::SetCriaParser();
}

void TOKA_EMP_TICMSSPEDGERMGR::SetNomeCampoTabela() {
  FCampoFormula = "BDFORMULAICMSSPED";
  FCampoSequencial = "BDNUMCAMPOICMSSPED";
  FCampoConfiguracao = "BDCODCONFICMSSPED";
  FCampoConfCadEmp = "BDCODCONFICMSSPED";
  FTabelaFormula = "OKA_BASE_TCONFICMSSPEDFORM";
  FCampoQuadro = "BDCODQICMSSPED";
  FTabelaQuadro = "OKA_BASE_TCONFICMSSPEDQ";
  FTabelaApuracao = "OKA_EMP_TICMSSPEDGERREG";
}

int TOKA_EMP_TICMSSPEDGERMGR::GetConfiguracaoEmpresa(int prEmpresa) { return GetConfiguracaoCadastroEmpresa(prEmpresa); }

bool TOKA_EMP_TICMSSPEDGERMGR::GetValidaEmpresa(int prEmpresa) {
  if (!TOKA_EMP_TICMSSPEDGER::GetValidaEmpresa(prEmpresa)) return false;
  TTextoSQL w("select count(*) from OKA_BASE_TCONFICMSSPED where BDCODCONFICMSSPED = ");
  w << FConfAtu;
  if (FConfAtu > 0 && Conexao().ValorSQL(w.Texto()).AsInt64Def() > 0) return true;
  if (GetInconsistencia())
    GetInconsistencia()->Add_Erro("Empresa " + std::to_string(prEmpresa) +
                                      " sem configuração da apuração do ICMS do Sped Fiscal (ou com uma inexistente): "
                                      "informe-a no cadastro da empresa.");
  return false;
}

std::vector<std::string> TOKA_EMP_TICMSSPEDGERMGR::GetTabelasApuracaoAnterior() {
  std::vector<std::string> w{"OKA_EMP_TICMSSPEDSTUF"};
  for (const std::string& t : TOKA_EMP_TICMSSPEDGER::GetTabelasApuracaoAnterior()) w.push_back(t);
  return w;
}

void TOKA_EMP_TICMSSPEDGERMGR::Gravar() {
  TOKA_EMP_TICMSSPEDGER::Gravar();
  SetCODCONFICMSSPED(FConfAtu);
}

void TOKA_EMP_TICMSSPEDGERMGR::CalculaValoresIniciais() {
  CommandText(SelectVazio());
  Gravar();
  Post();
  TTextoSQL w("select f.*, q.BDCODTIPO from OKA_BASE_TCONFICMSSPEDFORM f join OKA_BASE_TCONFICMSSPEDQ q "
              "on (q.BDCODQICMSSPED = f.BDCODQICMSSPED) where f.BDCODCONFICMSSPED = ");
  w << FConfAtu << " and coalesce(q.BDCODTIPO, 0) not in (" << int(tqsICMSSTPorUF) << ", " << int(tqsDIFALAte201612)
    << ", " << int(tqsDIFALDesde201701) << ", " << int(tqsSubApuracao1920)
    << ") and coalesce(upper(f.BDCAMPOINATIVO), 'FALSE') <> 'TRUE' and (f.BDINIVALIDADE is null or f.BDINIVALIDADE = 0 "
       "or f.BDINIVALIDADE <= "
    << FRefAtu << ") and (f.BDFIMVALIDADE is null or f.BDFIMVALIDADE = 0 or f.BDFIMVALIDADE >= " << FRefAtu
    << ") order by f.BDCODQICMSSPED, f.BDNUMCAMPOICMSSPED";
  TSQLMGR* f = FParser->FDAOFormulas;
  f->CommandText(w.Texto());
  f->First();
  FParser->SetCampoFormulaConfig(FCampoFormula, FCampoSequencial, FCampoQuadro, FTabelaQuadro, true);
}

void TOKA_EMP_TICMSSPEDGERMGR::GravaResult() {
  TOKA_EMP_TICMSSPEDGER::GravaResult();
  FDAOREG->GravarReg(FEmpAtu, FRefAtu, FValCampo, *FParser->FDAOFormulas, FPerApu + 1);
}

void TOKA_EMP_TICMSSPEDGERMGR::CompletaCalculo() {
  FParser->FDAOFormulasSec->CommandText(FDAOSTUF->GetFormulasCompCalculo(FConfAtu, tqsICMSSTPorUF, FRefAtu));
  FParser->SetCampoFormulaConfig(FCampoFormula, FCampoSequencial, FCampoQuadro, FTabelaQuadro, true);
  FDAOSTUF->CalculaCompletaCalculo(FParser, FConfAtu, FEmpAtu, FRefAtu, FPerApu, FDataIni, FDataFim, FWhereEmp, false);
  GeraObrigacoesAutomaticasApuracao(FEmpAtu, FPerApu + 1, FRefAtu, FConfAtu, GetInconsistencia());
  TOKA_EMP_TICMSSPEDGER::CompletaCalculo();
}

}  // namespace escrita
