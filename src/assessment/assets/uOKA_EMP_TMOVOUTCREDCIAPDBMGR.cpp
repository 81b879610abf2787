/*
 * Checks and queries the credits table, with months held as year times 100 plus month, such as
 * 202403. The acquisition and duplicate checks only return an answer, so stopping a save is up to
 * the caller. The installment lookup runs its own query on the connection, while the consultation
 * opens through this object's CommandText.
 */
#include "assessment/assets/uOKA_EMP_TMOVOUTCREDCIAPDBMGR.h"

#include "assessment/assets/uParcelasCIAP.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

TOKA_EMP_TMOVOUTCREDCIAPMGR* TOKA_EMP_TMOVOUTCREDCIAPMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_EMP_TMOVOUTCREDCIAPMGR>(
      prOwner, LigacaoTabela("OKA_EMP_TMOVOUTCREDCIAP", prCad, false, false, "", "TBOKA_EMP_TMOVOUTCREDCIAP"));
}

bool TOKA_EMP_TMOVOUTCREDCIAPMGR::DtAquisicaoValida(int prPerCreditado, TDateTime prDataAquisicao) {
  if (prDataAquisicao.IsEmpty() || prDataAquisicao.Value <= 0) return true;
  // The comparison is strict: an asset bought in March 2024 gives 202403, which passes for 202404
  // but not for 202403 itself.
  return YearOf(prDataAquisicao) * 100 + MonthOf(prDataAquisicao) < prPerCreditado;
}

bool TOKA_EMP_TMOVOUTCREDCIAPMGR::ExisteChaveUnica(const Variant& prEmpresa, const Variant& prChave,
                                                   const Variant& prPeriodo, const Variant& prBem,
                                                   const Variant& prPerCreditado) {
  TTextoSQL w("select count(*) from OKA_EMP_TMOVOUTCREDCIAP where BDCODEMP = ");
  w << prEmpresa.AsInt64Def() << " and BDPERCREDITADO = " << prPerCreditado.AsInt64Def()
    << " and BDPERIODO = " << prPeriodo.AsInt64Def() << " and BDCODBEM = " << prBem.AsInt64Def();
  // Without this exclusion a stored credit being edited would find itself and count as a
  // repetition.
  if (!prChave.IsNull()) w << " and BDCODOUTCREDCIAP <> " << prChave.AsInt64Def();
  return Conexao().ValorSQL(w.Texto()).AsInt64Def() > 0;
}

void TOKA_EMP_TMOVOUTCREDCIAPMGR::GetConsulta(int prEmpresa) {
  TTextoSQL w(
      "select C.*, B.bdnombem from OKA_EMP_TMOVOUTCREDCIAP C left join EMPRESAS_TBEM B on (B.BDCODEMP = C.BDCODEMP "
      "and B.BDCODBEM = C.BDCODBEM)");
  if (prEmpresa > 0) w << " where C.BDCODEMP = " << prEmpresa;
  w << " order by C.BDCODEMP, C.BDCODOUTCREDCIAP";
  CommandText(w.Texto(), eaOpen);
}

void TOKA_EMP_TMOVOUTCREDCIAPMGR::GetNumParcelaVlrICMS(int prPerCreditado, int prEmpresa, int prBem, int& prParcela,
                                                       double& prVlrICMS) {
  prParcela = 0;
  prVlrICMS = 0.0;
  if (prPerCreditado == 0) return;
  TTextoSQL w(
      "select B.BDDATORIAQUIBEM, O.BDVALICMSBEM, O.BDDIVIDIRBEM from EMPRESAS_TBEM B left join OKA_EMP_TBEM O on "
      "(O.BDCODEMP = B.BDCODEMP and O.BDCODBEM = B.BDCODBEM) where B.BDCODEMP = ");
  w << prEmpresa << " and B.BDCODBEM = " << prBem;
  const auto l = Conexao().ConsultaSQL(w.Texto());
  if (l.empty()) return;
  // An asset without an OKA_EMP_TBEM row still comes back from the left join, with a null split
  // that counts as 48 installments.
  const int n = GetNumParcelasBem(l[0][2]);
  if (!l[0][0].IsNull()) {
    const TDateTime d = l[0][0].AsDateTime();
    // January 2024 credited in 202403 gives 0 * 12 + 2 + 1 - 1 = 2; the acquisition month itself
    // gives 0, which is outside the range.
    prParcela = (prPerCreditado / 100 - YearOf(d)) * 12 + (prPerCreditado % 100 - MonthOf(d)) + 1 - 1;
  }
  if (prParcela < 1 || prParcela > n)
    DlgWarOk("A parcela da referência a ser creditada (" + std::to_string(prParcela) +
             ") não se encontra dentro dos valores esperados (1.." + std::to_string(n) + ") !");
  // The divisor is at least 1 for every split; an ICMS of 4800 over 48 gives 100, and a null ICMS
  // gives 0.
  prVlrICMS = (l[0][1].IsNull() ? 0.0 : l[0][1].AsFloat()) / n;
}

}  // namespace escrita
