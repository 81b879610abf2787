/*
 * Stores, loads and displays the document type code of a service entry. The code travels between
 * the BDCODDOC column and a search edit through SetDados and CarregarDados, which do nothing with
 * it while no edit is assigned; Inicializa clears that edit, so it is assigned afterwards. In the
 * grid the stored number is replaced by text looked up in the registry.
 */
#include "entries/taxdata/iss/uOKA_EMP_TMOVSERTHEMA.h"

#include "platform/enlace/servidor/TabelaPadrao.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

void TOKA_EMP_TMOVSERTHEMA::SetCODDOC(const Variant& prValor) {
  FCODDOC = prValor;
  FieldByName("BDCODDOC").SetAsVariant(prValor);
}

int TOKA_EMP_TMOVSERTHEMA::GetCODDOC() {
  // The copy keeps the null, while callers get 0 for it.
  FCODDOC = FieldByName("BDCODDOC").AsVariant();
  return FCODDOC.IsNull() ? 0 : static_cast<int>(FCODDOC.AsInt64Def());
}

TOKA_EMP_TMOVSERTHEMAMGR::~TOKA_EMP_TMOVSERTHEMAMGR() { FCodDocThema = nullptr; }

TOKA_EMP_TMOVSERTHEMAMGR* TOKA_EMP_TMOVSERTHEMAMGR::CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao) {
  // Import mode needs both flags; prIntegracao without prCad has no effect. BDCODDOC is passed to
  // the binding only for editing outside import.
  const bool wImportacao = prCad && prIntegracao;
  auto* w = CriaMgrTabela<TOKA_EMP_TMOVSERTHEMAMGR>(
      prOwner, LigacaoTabela("OKA_EMP_TMOVSERTHEMA", prCad, wImportacao, false, prCad && !prIntegracao ? "BDCODDOC" : "",
                             "tbOKA_EMP_TMOVSERTHEMA"));
  if (wImportacao) w->SetNameFieldsContainerDadosISS("fcMOVSERTHEMAISS");
  return w;
}

bool TOKA_EMP_TMOVSERTHEMAMGR::Inicializa() {
  FCodDocThema = nullptr;
  return TOKA_EMP_TMOVSERTHEMA::Inicializa();
}

void TOKA_EMP_TMOVSERTHEMAMGR::SetDados() {
  TOKA_EMP_TMOVSERTHEMA::SetDados();
  if (!FCodDocThema) return;
  const Variant w = FCodDocThema->Valor();
  SetCODDOC(w.IsNull() ? Variant() : Variant(static_cast<int>(w.AsInt64Def())));
}

void TOKA_EMP_TMOVSERTHEMAMGR::CarregarDados() {
  if (IsEmpty() || !FCodDocThema) return;
  const int w = GetCODDOC();
  // Covers null too, which GetCODDOC returns as 0; the edit is then left unchanged.
  if (w <= 0) return;
  FCodDocThema->SetValor(w);
  FCodDocThema->Search();
}

void TOKA_EMP_TMOVSERTHEMAMGR::Show(TComponent* prSender) {
  SetNomeForm("TfrDadosMovSerThema");
  TOKA_EMP_TMOVSERTHEMA::Show(prSender);
}

void TOKA_EMP_TMOVSERTHEMAMGR::OnGridItensMostraDado(const std::string& prNomeCampo, bool prEmFoco, std::string& prConteudo) {
  TOKA_EMP_TMOVSERTHEMA::OnGridItensMostraDado(prNomeCampo, prEmFoco, prConteudo);
  if (UpperCase(prNomeCampo) != "BDCODDOC") return;
  const std::string w = Trim(prConteudo);
  // Nine digits at most keep the number within an int (999999999 is below 2147483647). Content
  // that is already text, such as "1 - Nota", fails the digit test and stays as it is.
  if (w.empty() || w.size() > 9 || !ApenasDigitos(w) || StrToIntDef(w, 0) <= 0) return;
  // The query runs on each call for this column, so the cost grows with the cells displayed.
  TConsultaPreparada q(Conexao(), "select BDCODDOCEXP, BDDESCRICAO from OKA_BASE_TTABTIPODOCTHEMA where bdcoddoc = ?");
  std::vector<std::vector<Variant>> r;
  std::string wExp, wDescricao;
  // A failed query is treated like a missing row: both texts stay empty.
  if (q.Consulta({Variant(StrToIntDef(w, 0))}, r) && !r.empty()) {
    wExp = r[0][0].IsNull() ? std::string() : r[0][0].AsString();
    wDescricao = r[0][1].IsNull() ? std::string() : r[0][1].AsString();
  }
  prConteudo = wExp + " - " + wDescricao;
}

}  // namespace escrita
