// Header and item checks of the staged exits of an import session, over one query of the session:
// the checks the review gives an exit held in memory (species, document numbers, participant,
// access key, the nature of each item line against the states of company and participant, exit and
// issue dates, the city), with the same lines, header after header in key order. A header a lock
// holds gets only the lock's message, as one held in memory does.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/uOKA_BASE_TACOESINCONSDBMGR.h"
#include "core/uClasses_YK.h"
#include "entries/headers/uLancamentoSaidaDB.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace uLancamentoSaidaChecagemSessao_ {

std::string Texto(const Variant& v) { return v.IsNull() ? std::string() : v.AsString(); }

}  // namespace uLancamentoSaidaChecagemSessao_

void TLancamentoSaidaMGR::ChecaCabecalhosSessao(TInconsistencias_KVT* prLista) {
  using namespace uLancamentoSaidaChecagemSessao_;
  if (!prLista || GetSessaoImp() <= 0) return;
  TConexaoBanco& C = Conexao();
  // The participant's state: the exit's city's, else the registry's for the participant (its own,
  // else its city's) by the header's code or by the document the commit links it by (the lowest
  // code). A registered participant whose state is not known (no state, a city the city table does
  // not hold) has none: his lines are not checked, as for an exit held in memory. Only a
  // participant the registry does not hold yet has the state the file gives.
  std::map<int, int> wUFEmpresas;
  auto wUFEmpresa = [&](int prEmp) {
    auto i = wUFEmpresas.find(prEmp);
    if (i != wUFEmpresas.end()) return i->second;
    return wUFEmpresas[prEmp] = UFDaEmpresa(C, prEmp);
  };
  // The headers with their participant and its state, worked out once per header; then their item
  // lines in the same key order, walked alongside.
  TTextoSQL q(
      "SELECT H.BDCODEMP, H.BDCHAVE, H.BDESPECIE, H.BDNUMDOCINI, H.BDNUMDOCFIM, "
      "COALESCE(H.BDCODTER, (SELECT FIRST 1 T.BDCODTER FROM TTERCEIRO T WHERE T.BDCGCTER = H.BDCNPJ ORDER BY "
      "T.BDCODTER), 0), COALESCE(H.BDMODELO, 0), COALESCE(H.BDCODSITNF, 0), H.BDCHAVENFE, H.BDCODTIPO, "
      "H.BDDATASAIDA, H.BDDATAEMISSAO, H.BDCODCID, "
      "COALESCE((SELECT CI.BDCODUF FROM TCIDADE CI WHERE CI.BDCODCID = H.BDCODCID AND H.BDCODCID > 0), "
      "(SELECT COALESCE(T.BDCODUF, CT.BDCODUF, 0) FROM TTERCEIRO T LEFT JOIN TCIDADE CT ON CT.BDCODCID = T.BDCODCID "
      "WHERE T.BDCODTER = H.BDCODTER), "
      "(SELECT FIRST 1 COALESCE(T.BDCODUF, CT.BDCODUF, 0) FROM TTERCEIRO T LEFT JOIN TCIDADE CT ON CT.BDCODCID = "
      "T.BDCODCID WHERE H.BDCODTER IS NULL AND T.BDCGCTER = H.BDCNPJ ORDER BY T.BDCODTER), "
      "(SELECT U.BDCODUF FROM TUF U WHERE U.BDSIGLAUF = UPPER(TRIM(H.BDSIGLAUFTER))), 0), "
      "UPPER(TRIM(H.BDSIGLAUFTER)) "
      "FROM TMP_OKA_EMP_TMOVSAI_TEMP H WHERE H.BDSESSAO = ");
  q << GetSessaoImp() << " ORDER BY H.BDCODEMP, H.BDCHAVE";
  TTextoSQL qi(
      "SELECT I.BDCODEMP, I.BDCHAVE, I.BDORDEM, I.BDCODNAT, N.BDCLASSIFICACAO "
      "FROM TMP_OKA_EMP_TMOVSAIITENS_TEMP I LEFT JOIN OKA_BASE_TNATOP N ON N.BDCODNAT = I.BDCODNAT "
      "WHERE I.BDSESSAO = ");
  qi << GetSessaoImp() << " ORDER BY I.BDCODEMP, I.BDCHAVE, I.BDORDEM";
  TOKA_BASE_TACOESINCONSMGR* A = GetOKA_BASE_TACOESINCONSMGR();
  const bool wAjusta = A != nullptr && A->RecordCount() > 0 && A->GetSAIAJUCFOP();
  int wEmp = -1, wChave = -1;
  // The exit's own checks come after those of its lines: told when the next header starts.
  std::string wPendentes[3];
  TListaPK wPKPendente;
  auto wFechaCabecalho = [&]() {
    for (std::string& m : wPendentes) {
      if (!m.empty()) prLista->Add_Atencao(m, false, &wPKPendente, ciNenhum, nullptr, "");
      m.clear();
    }
  };
  const std::vector<std::vector<Variant>> wItens = C.ConsultaSQL(qi.Texto());
  size_t wItem = 0;
  for (const auto& l : C.ConsultaSQL(q.Texto())) {
    wFechaCabecalho();
    wEmp = l[0].AsInteger();
    wChave = l[1].AsInteger();
    // The header's lines: those of its key (lines of no header staged are passed over).
    auto wAntes = [&](const std::vector<Variant>& i) {
      const int e = i[0].AsInteger();
      return e < wEmp || (e == wEmp && i[1].AsInteger() < wChave);
    };
    while (wItem < wItens.size() && wAntes(wItens[wItem])) ++wItem;
    const size_t wPrimeiro = wItem;
    while (wItem < wItens.size() && wItens[wItem][0].AsInteger() == wEmp && wItens[wItem][1].AsInteger() == wChave)
      ++wItem;
    const TListaPK wPK{{"BDCODEMP", l[0]}, {"BDCHAVE", l[1]}};
    const std::string wAspas = QuotedStr(std::to_string(wChave));
    if (Trim(Texto(l[2])).empty())
      prLista->Add_Atencao("Lançamento - chave " + wAspas + ": espécie não informado.", false, &wPK, ciNenhum,
                           nullptr, "");
    if (FRetidosBloqueioSessao.count({wEmp, wChave}) > 0) continue;
    const int wModelo = static_cast<int>(l[6].AsInt64Def());
    ChecaDocumento(prLista, wPK, "", wChave, l[3], l[4], l[5].AsInt64Def(), wModelo,
                   static_cast<int>(l[7].AsInt64Def()), Texto(l[8]), l[9], [&] { return EmpresaComConfiguracaoICMSSped(wEmp); });
    // Told after the lines, as the exit's own checks are.
    wPKPendente = wPK;
    const std::string wSaida = "Lançamento de saída - chave " + wAspas;
    if (!l[10].IsNull() && !l[11].IsNull() && l[10].AsDateTime().Value < l[11].AsDateTime().Value)
      wPendentes[0] = wSaida + ": data da emissão não pode ser maior que a data de saída!";
    const bool wTransporteColeta =
        wModelo == 7 || wModelo == 8 || wModelo == 57 || wModelo == 63 || wModelo == 67 || wModelo == 800;
    if (l[9].AsInt64Def() != 105 && wTransporteColeta && l[12].AsInt64Def() <= 0)
      wPendentes[1] = wSaida + ": Cidade de coleta é obrigatória.";
    if (!l[12].IsNull() && l[12].AsInt64Def() == 0)
      wPendentes[2] = wSaida + ": cidade não informada ou não encontrada na base.";
    // No line, or a first line without its order: an exit with no nature given.
    if (wPrimeiro == wItem || wItens[wPrimeiro][2].IsNull()) {
      prLista->Add_Atencao("Lançamento de saída - chave " + wAspas + ": lançamento sem nenhuma natureza informada!",
                           false, &wPK, ciNenhum, nullptr, "");
      continue;
    }
    const int wUFTer = static_cast<int>(l[13].AsInt64Def());
    if (wUFTer < 1) continue;
    const bool wEX = Texto(l[14]) == "EX";
    const bool wMesmaUF = wUFTer == wUFEmpresa(wEmp);
    for (size_t k = wPrimeiro; k < wItem; ++k) {
      const std::vector<Variant>& i = wItens[k];
      if (i[2].IsNull()) continue;
      const std::string wCodNat = i[3].IsNull() ? std::string() : Trim(i[3].AsString());
      const int wOrdem = static_cast<int>(i[2].AsInt64Def());
      std::string wAjustada;
      switch (ConfereNaturezaItem(false, wEX, wMesmaUF, wModelo, wCodNat, false, [&] { return Texto(i[4]); }, wAjusta,
                                  wAjustada)) {
        case TNaturezaItem::Aceita: break;
        case TNaturezaItem::Ajustada:
          AjustaNaturezaSessao("TMP_OKA_EMP_TMOVSAIITENS_TEMP", wEmp, wChave, wOrdem, wAjustada);
          break;
        case TNaturezaItem::Invalida:
          prLista->Add_Atencao(MensagemNaturezaInvalida(false, wChave, wOrdem), false, &wPK, ciNenhum, nullptr, "");
      }
    }
  }
  wFechaCabecalho();
}

}  // namespace escrita
