// Settlements in the re-accounting of a period: the caption of each kind and the statements that
// delete the links (and so the postings) of the settlements paid in the period.

#include <algorithm>
#include <string>
#include <vector>

#include "entries/installments/uMovParPgtoDBMGR.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/TextoSQL.h"

namespace escrita {

namespace movparpgto_recontabiliza {

// Movement codes BDTIPOMOV of the grouped links of the manager's kind.
std::vector<int> CodigosMovimento(std::string_view prClasse) {
  if (prClasse == "TMovParPgtoEntMGR") return {0};
  if (prClasse == "TMovParPgtoSaiMGR") return {1};
  if (prClasse == "TMovParPgtoSerMGR") return {2, 3};
  return {4, 5};
}

// " and pgto.bddatapgtopar >= D1 [and pgto.bddatapgtopar <= D2]": no upper bound without a final date.
void Periodo(TTextoSQL& w, TDateTime prDataIni, TDateTime prDataFim) {
  w << " and pgto.bddatapgtopar >= ";
  w.Data(prDataIni);
  if (prDataFim.Value > 0) {
    w << " and pgto.bddatapgtopar <= ";
    w.Data(prDataFim);
  }
}

}  // namespace movparpgto_recontabiliza

std::string TMovParPgtoMGR::GetDescricaoClasseRecontabiliza() {
  const std::string_view c = ClassName();
  if (c == "TMovParPgtoEntMGR") return "Pagamento do parcelamento de entrada";
  if (c == "TMovParPgtoSaiMGR") return "Pagamento do parcelamento de saída";
  if (c == "TMovParPgtoSerMGR") return "Pagamento do parcelamento de serviço";
  return "Pagamento do parcelamento de demais documentos";
}

std::vector<std::string> TMovParPgtoMGR::GetScriptDeleteIntermediarios(TDateTime prDataIni, TDateTime prDataFim,
                                                                       int /*prPlanoNovo*/, int prEmpresa) {
  using namespace movparpgto_recontabiliza;
  const TTabelasBaixa wTabelas = GetTabelas();
  std::vector<std::string> wScript;

  TTextoSQL w("delete from ");
  w.Identificador(wTabelas.Vinculo);
  w << " tol  where exists(  select pgto.bdcodemp  from ";
  w.Identificador(wTabelas.Pagamento);
  w << " pgto  where pgto.bdcodemp = " << prEmpresa;
  Periodo(w, prDataIni, prDataFim);
  w << " and tol.BDCODEMP = pgto.BDCODEMP and tol.BDCHAVELAN = pgto.BDCHAVE and tol.BDORDEMPAR = pgto.BDORDEMPAR "
       "and tol.BDCODPGTOPAR = pgto.BDCODPGTOPAR  ) ";
  wScript.push_back(w.Texto());

  // Grouped postings a settlement of the period belongs to: deleted whole, since the group's total
  // is posted again with every member.
  TTextoSQL g(" SELECT DISTINCT TOL.BDORDEMAGRUP FROM TOL_OKA_EMP_TCONTABAGRUPBAIXAPARC TOL  WHERE TOL.BDCODEMP = ");
  g << prEmpresa << " AND TOL.BDCHAVELAN IN ( select pgto.bdchave from ";
  g.Identificador(wTabelas.Pagamento);
  g << " pgto where pgto.bdcodemp = " << prEmpresa;
  Periodo(g, prDataIni, prDataFim);
  g << " ) AND TOL.BDTIPOMOV IN(";
  const auto wCodigos = CodigosMovimento(ClassName());
  for (size_t i = 0; i < wCodigos.size(); ++i) {
    if (i) g << ",";
    g << wCodigos[i];
  }
  g << ") AND TOL.BDORDEMAGRUP IS NOT NULL ORDER BY 1";
  FListaOrdemAgrup.clear();
  for (const auto& r : Conexao().ConsultaSQL(g.Texto())) {
    const int wOrdem = static_cast<int>(r[0].AsInt64Def());
    if (std::find(FListaOrdemAgrup.begin(), FListaOrdemAgrup.end(), wOrdem) != FListaOrdemAgrup.end()) continue;
    FListaOrdemAgrup.push_back(wOrdem);
    TTextoSQL d("DELETE FROM TOL_OKA_EMP_TCONTABAGRUPBAIXAPARC TOL WHERE TOL.BDCODEMP = ");
    d << prEmpresa << " AND TOL.BDORDEMAGRUP = " << wOrdem;
    wScript.push_back(d.Texto());
  }
  if (!FListaOrdemAgrup.empty()) FContabAgrupada = true;
  return wScript;
}

}  // namespace escrita
