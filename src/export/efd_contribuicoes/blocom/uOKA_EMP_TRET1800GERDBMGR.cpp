// The RET assessment run and its header.

#include "export/efd_contribuicoes/blocom/uOKA_EMP_TRET1800GERDBMGR.h"

#include "platform/kvt/Dialogos.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/TextoSQL.h"

namespace escrita::contribuicoes {

namespace uOKA_EMP_TRET1800GERDBMGR_ {

// The condition of the companies that opt for RET, over TEMPRESAS aliased prAlias.
std::string CondicaoOptanteRET(const std::string& prAlias) {
  return "upper(trim(coalesce((select first 1 fed.BDOPTANTERET from VWYK_EMPMENSAL_ABA_FEDE_REF fed where "
         "fed.BDCODEMP = " +
         prAlias + ".BDCODEMP), 'FALSE'))) = 'TRUE'";
}

// The company and its branches (whose head office it is).
void EmpresaEFiliais(TTextoSQL& w, int prEmp) {
  w << "(select e.BDCODEMP from TEMPRESAS e where e.BDCODEMP = " << prEmp << " or e.BDCODMATRIZ = " << prEmp << ")";
}

}  // namespace uOKA_EMP_TRET1800GERDBMGR_

TOKA_EMP_TRET1800GERMGR* TOKA_EMP_TRET1800GERMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_EMP_TRET1800GERMGR>(
      prOwner, LigacaoTabela("OKA_EMP_TRET1800GER", prCad, false, false, "", "tbOKA_EMP_TRET1800GER"));
}

void TOKA_EMP_TRET1800GERMGR::SetNomeCampoTabela() {
  SetTabelaApuracao("OKA_EMP_TRET1800GER");
  SetCampoConfCadEmp("BDCODCONFBLOCOM");
}

std::string TOKA_EMP_TRET1800GERMGR::GetWhereAuxSelectVariasEmp() {
  return uOKA_EMP_TRET1800GERDBMGR_::CondicaoOptanteRET("e");
}

std::string TOKA_EMP_TRET1800GERMGR::GetSelectVariasEmp(const std::vector<int>& prEmpresas) const {
  TTextoSQL w("select fed.BDOPTANTERET, tot.BDCODEMP, e.BDCODMATRIZ, tot.*, atu.*, tcid.BDCODUF from VW_EMP_REF_TOTAL tot"
              " left join VW_EMPRESAS_REF_ATUAL atu on (atu.BDCODEMP = tot.BDCODEMP)"
              " left join TEMPRESAS e on (e.BDCODEMP = tot.BDCODEMP)"
              " left join TCIDADE tcid on (tcid.BDCODCID = atu.BDCODCID)"
              " left join VWYK_EMPMENSAL_ABA_FEDE_REF fed on (fed.BDCODEMP = tot.BDCODEMP)"
              " where upper(trim(coalesce(fed.BDOPTANTERET, 'FALSE'))) = 'TRUE'");
  if (!prEmpresas.empty()) {
    w << " and tot.BDCODEMP in (";
    for (size_t i = 0; i < prEmpresas.size(); ++i) {
      if (i) w << ", ";
      w << prEmpresas[i];
    }
    w << ")";
  }
  w << " order by atu.BDCODPLANOONLINE, tot.BDCODEMP";
  return w.Texto();
}

std::string TOKA_EMP_TRET1800GERMGR::GetSelectExisteApuracao() const {
  TTextoSQL w("select BDCODEMP from OKA_EMP_TRET1800GER where BDCODMATRIZ = ");
  w << FEmpAtu << " and BDREFERENCIA = " << FRefAtu;
  return w.Texto();
}

bool TOKA_EMP_TRET1800GERMGR::ExisteApuracao() {
  FRespostaRecalcular = mrNone;
  TTextoSQL w("select first 1 BDCODMATRIZ from OKA_EMP_TRET1800SALDOS where BDCODMATRIZ = ");
  w << FEmpAtu << " and BDREFERENCIA >= " << FRefAtu;
  if (Conexao().ConsultaSQL(w.Texto()).empty()) return TOKA_EMP_TRET1800GER::ExisteApuracao();
  // Recomputing removes the balances the later references were assessed with: no one to answer
  // keeps them.
  FRespostaRecalcular =
      RespondedorDesassistidoAtivo()
          ? mrNo
          : MessageDlgKVT("Existe saldo de distrato utilizado em referência posterior.\rDeseja recalcular? Todas as "
                          "demais referências deverão ser recalculadas.",
                          mtConfirmation, TMsgDlgButtons{mbYes, mbNo}, 0, {"Sim", "Não"});
  if (FRespostaRecalcular == mrYes || FRespostaRecalcular == mrYesToAll) {
    Excluir();
    return false;
  }
  return true;
}

std::string TOKA_EMP_TRET1800GERMGR::GetSQLDeleteApuracao(int prEmp, int prRef) {
  TTextoSQL w("delete from OKA_EMP_TRET1800GER where BDCODEMP in ");
  uOKA_EMP_TRET1800GERDBMGR_::EmpresaEFiliais(w, prEmp);
  w << " and BDREFERENCIA = " << prRef;
  return w.Texto();
}

std::string TOKA_EMP_TRET1800GERMGR::GetSQLDeleteSaldos(int prEmp, int prRef) {
  TTextoSQL w("delete from OKA_EMP_TRET1800SALDOS where BDCODEMP in ");
  uOKA_EMP_TRET1800GERDBMGR_::EmpresaEFiliais(w, prEmp);
  w << " and BDREFERENCIA >= " << prRef;
  return w.Texto();
}

void TOKA_EMP_TRET1800GERMGR::Excluir() {
  TEscopoTransacao wTransacao(Conexao());
  Conexao().ExecSQL(GetSQLDeleteApuracao(FEmpAtu, FRefAtu));
  Conexao().ExecSQL(GetSQLDeleteSaldos(FEmpAtu, FRefAtu));
  wTransacao.Commit();
}

void TOKA_EMP_TRET1800GERMGR::CalculaValoresIniciais() {
  TTextoSQL w("EXECUTE PROCEDURE SP_APURACAO_RET1800(");
  w << FEmpAtu << ", " << FRefAtu << ")";
  TEscopoTransacao wTransacao(Conexao());
  Conexao().ExecSQL(w.Texto());
  Gravar();
  Post();
  wTransacao.Commit();
}

void TOKA_EMP_TRET1800GERMGR::Gravar() {
  TOKA_EMP_TRET1800GER::Gravar();
  SetCODMATRIZ(FEmpAtu);
}

}  // namespace escrita::contribuicoes
