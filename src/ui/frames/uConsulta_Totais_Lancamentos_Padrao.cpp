/*
 * Lays out a row of display-only totals and prepares the two SQL fragments that a totals query
 * over the same entries needs. The constructor creates a label and a numeric field for every
 * caption. SetListaObj later reads the grid it is handed, taking the company from the current row
 * and the conditions from the text of the grid's own query. The totals are not computed here, and
 * closing gives the owner controls back to the user.
 */
#include "ui/frames/uConsulta_Totais_Lancamentos_Padrao.h"

#include "entries/headers/uLancamentoPadraoDB.h"
#include "platform/kvt/controles/DBGrid.h"
#include "platform/kvt/controles/Edit_Numerico_Padrao_KVT.h"
#include "platform/rtl/StrUtils.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"

namespace escrita {

// Position is what ties the parts together: caption 1 becomes lbTotal1 and edTotal1 and sits in
// edTotais[0]. A caption inserted in the middle renumbers all that follow.
const std::vector<std::string>& TfrConsulta_Totais_Lancamentos_Padrao::Rotulos() {
  static const std::vector<std::string> w = {
      "Quantidade de lançamentos:", "Total valor contábil:",      "Base sub. tributária:",
      "Valor sub. tributária:",     "Total retenção PIS:",        "Total ICMS isentos:",
      "Total ICMS outras:",         "Total ret. Cofins:",         "Total isentos IPI:",
      "Total outros IPI:",          "Ret. cont social:",          "Total valor ICMS:",
      "Total valor IPI:",           "Total base IPI:",            "Total base ICMS:",
      "Total Cofins:",              "Total PIS:",                 "Total FCP da UF destino:",
      "Total ICMS UF de destino:",  "Total ICMS UF do remetente:", "Total base IBS:",
      "Total valor IBS:",           "Total Não trib. IBS:",       "Total base CBS:",
      "Total valor CBS:",           "Total Não trib. CBS:",       "Total base IS:",
      "Total valor IS:"};
  return w;
}

TfrConsulta_Totais_Lancamentos_Padrao::TfrConsulta_Totais_Lancamentos_Padrao(TComponent* prOwner)
    : TfrDadosComplementaresPadraoYK(prOwner) {
  int i = 0;
  for (const std::string& wRotulo : Rotulos()) {
    ++i;
    auto* wLabel = CriaControle<TLabel>(this, "lbTotal" + std::to_string(i), pnCadastro_Padrao_Filho);
    wLabel->SetCaption(wRotulo);
    auto* wEdit = CriaControle<TEdit_Numerico_Padrao_KVT>(this, "edTotal" + std::to_string(i), pnCadastro_Padrao_Filho);
    wEdit->SetReadOnly(true);
    edTotais.push_back(wEdit);
  }
}

std::string TfrConsulta_Totais_Lancamentos_Padrao::CondicoesDaConsulta(const std::string& prSQL) {
  // The search runs on an upper-case copy but the cut is made in prSQL, so literals keep their
  // case. For "select * from T where A = 1 order by B" the result is " A = 1 ", blanks included.
  const std::string wMaiusculo = UpperCase(prSQL);
  const size_t wWhere = wMaiusculo.find("WHERE");
  if (wWhere == std::string::npos) return std::string();
  const size_t wInicio = wWhere + 5;
  const size_t wOrder = wMaiusculo.find("ORDER BY", wInicio);
  return prSQL.substr(wInicio, wOrder == std::string::npos ? std::string::npos : wOrder - wInicio);
}

void TfrConsulta_Totais_Lancamentos_Padrao::SetListaObj(const std::vector<TObjetoTela>& prLista) {
  TfrDadosComplementaresPadraoYK::SetListaObj(prLista);
  // Reset before the checks, so an early return never leaves the conditions of a previous list
  // behind.
  fWhere = " null ";
  fEmpresa = " null ";
  auto* wGrade = prLista.empty() ? nullptr : dynamic_cast<TDBGrid*>(prLista.front().FComponente);
  if (!wGrade) return;
  auto* wLancamentos = dynamic_cast<TLancamentoPadrao*>(wGrade->DataSet());
  if (!wLancamentos) return;
  if (wLancamentos->Active() && !wLancamentos->IsEmpty() && wLancamentos->GetCODEMP() > 0)
    fEmpresa = std::to_string(wLancamentos->GetCODEMP());
  // The conditions travel as one SQL text, so inner quotes are doubled: X = 'A' becomes 'X =
  // ''A'''. An empty grid still supplies them, while its company stays null.
  fWhere = QuotedStr(CondicoesDaConsulta(wLancamentos->GetCommandText()));
}

void TfrConsulta_Totais_Lancamentos_Padrao::FormShow(TComponent* prSender) {
  TfrDadosComplementaresPadraoYK::FormShow(prSender);
  // SetFocus on a control that is hidden or disabled raises in the VCL, hence the test.
  if (pnCadastro_Padrao_Filho->CanFocus()) pnCadastro_Padrao_Filho->SetFocus();
}

void TfrConsulta_Totais_Lancamentos_Padrao::FormClose(TComponent* prSender, TCloseAction& prAction) {
  TfrDadosComplementaresPadraoYK::FormClose(prSender, prAction);
  auto* wDono = dynamic_cast<TControl*>(Owner());
  if (wDono) wDono->SetEnabled(true);
  if (Owner())
    if (auto* wDonoDoDono = dynamic_cast<TControl*>(Owner()->Owner())) wDonoDoDono->SetEnabled(true);
}

}  // namespace escrita
