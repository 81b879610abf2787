// The block M assessment run and its header.

#include "export/efd_contribuicoes/blocom/uOKA_EMP_TBLOCOMGERDBMGR.h"

#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/TextoSQL.h"

namespace escrita::contribuicoes {

namespace uOKA_EMP_TBLOCOMGERDBMGR_ {
std::string BoolBD(bool p) { return p ? "'TRUE'" : "'FALSE'"; }
}  // namespace uOKA_EMP_TBLOCOMGERDBMGR_

TOKA_EMP_TBLOCOMGERMGR* TOKA_EMP_TBLOCOMGERMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_EMP_TBLOCOMGERMGR>(
      prOwner, LigacaoTabela("OKA_EMP_TBLOCOMGER", prCad, false, false, "", "tbOKA_EMP_TBLOCOMGER"));
}

void TOKA_EMP_TBLOCOMGERMGR::SetNomeCampoTabela() {
  SetTabelaApuracao("OKA_EMP_TBLOCOMGER");
  SetCampoConfCadEmp("BDCODCONFBLOCOM");
}

bool TOKA_EMP_TBLOCOMGERMGR::GetValidaEmpresa(int prEmpresa) {
  if (!TOKA_EMP_TBLOCOMGER::GetValidaEmpresa(prEmpresa)) return false;
  TTextoSQL w("select first 1 BDCODIGO from OKA_INT_TSPED_PIS_COFINS where BDCODEMP = ");
  w << prEmpresa << " and BDREFERENCIA <= " << FRefIni << " order by BDREFERENCIA desc, BDCODIGO desc";
  if (!Conexao().ConsultaSQL(w.Texto()).empty()) return true;
  if (FInconsistencia)
    FInconsistencia->Add_Atencao("Empresa " + std::to_string(prEmpresa) +
                                 ": Configuração de integração com o Sped Contribuições não informada!");
  return false;
}

void TOKA_EMP_TBLOCOMGERMGR::ExcluiApuracaoAnterior() {
  TTextoSQL w("EXECUTE PROCEDURE SP_APURACAO_BLOCOM_EXCLUIR(");
  w << FEmpAtu << ", " << FRefAtu << ", " << (FCriarGuiaComplementar ? 1 : 0) << ")";
  TEscopoTransacao wTransacao(Conexao());
  Conexao().ExecSQL(w.Texto());
  wTransacao.Commit();
}

std::string TOKA_EMP_TBLOCOMGERMGR::GetSQLApuracao(int prEmp, int prRef, bool prFilialSeparado) const {
  using namespace uOKA_EMP_TBLOCOMGERDBMGR_;
  // Only program-built values: numbers and the two boolean texts.
  return "EXECUTE PROCEDURE SP_APURACAO_BLOCOM(" + std::to_string(prEmp) + ", " + std::to_string(prRef) + ", " +
         BoolBD(FVerificarInconsistencias) + ", " + BoolBD(FAjusteSCP) + ", " + (FCriarGuiaComplementar ? "1" : "0") +
         ", " + BoolBD(prFilialSeparado) + ");";
}

void TOKA_EMP_TBLOCOMGERMGR::CalculaValoresIniciais() {
  TEscopoTransacao wTransacao(Conexao());
  Conexao().ExecSQL(GetSQLApuracao(FEmpAtu, FRefAtu, false));
  wTransacao.Commit();
}

}  // namespace escrita::contribuicoes
