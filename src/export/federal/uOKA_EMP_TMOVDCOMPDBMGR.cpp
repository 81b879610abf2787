#include "export/federal/uOKA_EMP_TMOVDCOMPDBMGR.h"

#include <algorithm>

#include "export/federal/uOKA_EMP_TMOVPERDBMGR.h"
#include "platform/enlace/servidor/MetodosClient.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace uOKA_EMP_TMOVDCOMPDBMGR_ {

// The payment key after the first ";" of a pending item: digits only, within an integer; false for
// anything else.
bool ChavePagamento(const std::string& prItem, int& prChave) {
  const size_t p = prItem.find(';');
  if (p == std::string::npos) return false;
  const std::string w = Trim(prItem.substr(p + 1));
  if (w.empty() || w.size() > 9) return false;
  for (char c : w)
    if (c < '0' || c > '9') return false;
  prChave = std::stoi(w);
  return true;
}

void RecusaItem(const std::string& prItem) {
  throw Exception("Baixa pendente inválida: \"" + prItem +
                  "\" (esperado a ordem da compensação, \";\" e o número do pagamento). Nenhuma baixa foi alterada.");
}

void ExecutaScript(TDAOFactory& prDAO, const std::vector<std::string>& prScript, const char* prOQue) {
  if (prScript.empty()) return;
  const std::string wErro = prDAO.Executa_Script(prScript);
  if (!wErro.empty()) throw Exception(std::string("Falha ao ") + prOQue + ": " + wErro);
}

}  // namespace uOKA_EMP_TMOVDCOMPDBMGR_

using namespace uOKA_EMP_TMOVDCOMPDBMGR_;

TOKA_EMP_TMOVDCOMPMGR* TOKA_EMP_TMOVDCOMPMGR::CreateMgr(TComponent* prOwner, bool prCad, bool prOrdem) {
  TLigacaoTabela w = LigacaoTabela("OKA_EMP_TMOVDCOMP", prCad, false, false, prOrdem ? "BDORDEM" : "", "tbOKA_EMP_TMOVDCOMP");
  TOKA_EMP_TMOVDCOMPMGR* m = CriaMgrTabela<TOKA_EMP_TMOVDCOMPMGR>(prOwner, w);
  // The debit types belong to the manager's owner (to the manager when it has none).
  TDAOFactory* t = TDAOFactory::Create(prOwner ? prOwner : m, "dmYKConsulta", "tbOKA_BASE_TDCOMPTPDEB",
                                       "OKA_BASE_TDCOMPTPDEB", 0, tpTable, "");
  t->CommandText("select * from OKA_BASE_TDCOMPTPDEB order by BDCODTPDEB", eaOpen);
  m->SetOKA_BASE_TDCOMPTPDEB(t);
  return m;
}

bool TOKA_EMP_TMOVDCOMPMGR::Inicializa() {
  const bool w = TOKA_EMP_TMOVDCOMP::Inicializa();
  FCheckCANCELADA = nullptr;
  FComboTPPEDIDO = nullptr;
  FEditDtCanc = nullptr;
  FEditRecibo = nullptr;
  FEditReciboCanc = nullptr;
  return w;
}

void TOKA_EMP_TMOVDCOMPMGR::SetListaBaixas(const std::vector<std::string>& prItens) {
  FListaBaixas.Clear();
  FListaBaixas.AddStrings(prItens);
}

void TOKA_EMP_TMOVDCOMPMGR::Show(TComponent* prSender) {
  TPackagesUtil::CarregaFormParamsObj("TfrLancamentoDCOMP", prSender, {TObjetoTela(this)});
}

int TOKA_EMP_TMOVDCOMPMGR::GetOrdemServidor(int prCodEmp, int prChave, int prQtd, int prOrdem) {
  auto w = TDataSnapUtil::CriaMetodosClient<TYKMetodosClient>(nullptr);
  // The server answers the highest order of the block.
  return w->GetChave_OKA_EMP_TMOVDCOMP(prCodEmp, prChave, prQtd, prOrdem) - prQtd + 1;
}

int TOKA_EMP_TMOVDCOMPMGR::GetChaveRecibo(int prCodEmp, const std::string& prRecibo) {
  return ChaveReciboPER(Conexao(), prCodEmp, prRecibo);
}

void TOKA_EMP_TMOVDCOMPMGR::GetConsulta(const TTextoSQL& prCondicao) {
  TTextoSQL w("select M.* from OKA_EMP_TMOVDCOMP M");
  if (!prCondicao.Vazio()) w << " where " << prCondicao;
  CommandText(w.Texto(), eaOpen);
}

void TOKA_EMP_TMOVDCOMPMGR::GetConsultaPainel(int prCodEmp, int prReferencia, bool prUltimos5Anos,
                                              bool prSomenteComSaldo) {
  TTextoSQL w("select M.BDCODEMP, M.BDCHAVE, M.BDORDEM, M.BDREFLAN, M.BDDTTRANSMITIDO, M.BDTPFORMAL, M.BDRECIBO,"
              " D.BDVALOR as BDVALORDCOMP,"
              " cast(M.BDCODTPDEB || ' - ' || coalesce(T.BDDESCRICAO, '') as varchar(220)) as BDCODTPDEB,"
              " M.BDCHAVEDARF, D.BDREFERENCIA as BDPERIODO, D.BDDATAVCTO as BDVENCIMENTO, D.BDMULTA as BDVLRMULTA,"
              " D.BDJUROS as BDVLRJUROS, D.BDTOTAL as BDVLRPAGAR,"
              " cast(case when M.BDCANCELADA = 'TRUE' then 0 else M.BDVALOR end as numeric(18, 4)) as BDVLRCOMPENSADO,"
              " cast(case when M.BDCANCELADA = 'TRUE' then cast('Cancelada' as varchar(20)) else cast('Aceita pela RFB' as varchar(20)) end as varchar(20))"
              " as BDSITUACAODCOMP"
              " from OKA_EMP_TMOVDCOMP M"
              " left join OKA_BASE_TDCOMPTPDEB T on (T.BDCODTPDEB = M.BDCODTPDEB)"
              " left join TDARFPADRAO D on (D.BDCODEMP = M.BDCODEMP and D.BDCHAVEDARF = M.BDCHAVEDARF)"
              " left join TTIPOSPERIODO P on (P.BDCODPERIODO = D.BDCODPERIODO)");
  w << GetWhereFiltros("M", prCodEmp, prUltimos5Anos, prSomenteComSaldo, prReferencia)
    << " order by M.BDCHAVE, M.BDORDEM";
  CommandText(w.Texto(), eaOpen);
}

TTextoSQL TOKA_EMP_TMOVDCOMPMGR::GetWhereFiltros(const std::string& prAlias, int prCodEmp, bool /*prUltimos5Anos*/,
                                                 bool /*prSomenteComSaldo*/, int prReferencia) {
  TTextoSQL c;
  c.Identificador(prAlias + ".BDCODEMP");
  TTextoSQL r;
  r.Identificador(prAlias + ".BDREFLAN");
  TTextoSQL w(" where ");
  w << c << " = " << prCodEmp;
  if (prReferencia > 0) {
    if (prReferencia % 100 != 0)
      w << " and " << r << " = " << prReferencia;
    else
      w << " and " << r << " between " << prReferencia + 1 << " and " << prReferencia + 12;
  }
  return w;
}

void TOKA_EMP_TMOVDCOMPMGR::CriaVinculoBaixa() {
  const std::string wOrdem = IntToStr(GetORDEM());
  std::vector<int> wItens;
  std::vector<std::string> wScript;
  for (int i = 0; i < FListaBaixas.Count(); ++i) {
    const std::string& s = FListaBaixas[i];
    const size_t p = s.find(';');
    if (p == std::string::npos || Trim(s.substr(0, p)) != wOrdem) continue;
    int wPagamento = 0;
    if (!ChavePagamento(s, wPagamento)) RecusaItem(s);
    TTextoSQL w("update or insert into TOL_OKA_EMP_TMOVDCOMP (BDCODEMP, BDCHAVEPGTODARF, BDCHAVE, BDORDEM) values (");
    w << GetCODEMP() << ", " << wPagamento << ", " << GetCHAVE() << ", " << GetORDEM()
      << ") matching (BDCODEMP, BDCHAVEPGTODARF, BDCHAVE, BDORDEM)";
    if (std::find(wScript.begin(), wScript.end(), w.Texto()) == wScript.end()) wScript.push_back(w.Texto());
    wItens.push_back(i);
  }
  ExecutaScript(*this, wScript, "vincular as baixas da compensação");
  for (auto i = wItens.rbegin(); i != wItens.rend(); ++i) FListaBaixas.Delete(*i);
}

void TOKA_EMP_TMOVDCOMPMGR::ApagaBaixasRestantes() {
  std::vector<int> wItens;
  std::vector<std::string> wScript;
  for (int i = 0; i < FListaBaixas.Count(); ++i) {
    const std::string& s = FListaBaixas[i];
    if (s.find(';') == std::string::npos) continue;
    int wPagamento = 0;
    if (!ChavePagamento(s, wPagamento)) RecusaItem(s);
    TTextoSQL w("delete from TDARFGERPGTO where BDCODEMP = ");
    w << GetCODEMP() << " and BDCHAVEPGTODARF = " << wPagamento;
    if (std::find(wScript.begin(), wScript.end(), w.Texto()) == wScript.end()) wScript.push_back(w.Texto());
    wItens.push_back(i);
  }
  ExecutaScript(*this, wScript, "excluir as baixas não vinculadas");
  for (auto i = wItens.rbegin(); i != wItens.rend(); ++i) FListaBaixas.Delete(*i);
}

void TOKA_EMP_TMOVDCOMPMGR::ApagaBaixasCanceladas() {
  if (!GetCANCELADA()) return;
  TTextoSQL w("delete from TOL_OKA_EMP_TMOVDCOMP where BDCODEMP = ");
  w << GetCODEMP() << " and BDCHAVE = " << GetCHAVE() << " and BDORDEM = " << GetORDEM();
  ExecutaScript(*this, {w.Texto()}, "excluir os vínculos das baixas da compensação cancelada");
}

}  // namespace escrita
