#include "platform/kvt/dao/AtividadeMunicipalMGR.h"

#include "platform/kvt/dao/TextoSQL.h"

namespace escrita {

TAtividadeMunicipalMGR* TAtividadeMunicipalMGR::CreateMgr(TComponent* prOwner) {
  return TDAOFactory::CriaDAO<TAtividadeMunicipalMGR>(prOwner, "dmKVTConsulta", "tbTATVMUNICIPAL", "TATVMUNICIPAL", 0,
                                                      tpTable, "");
}

void TAtividadeMunicipalMGR::Carrega(int prCodCid) {
  TTextoSQL w(
      "SELECT A.BDCODATVM, A.BDCODMUNATVM, (SELECT S.RESULT FROM SP_TIRATODOSSINAIS(A.BDCODMUNATVM) S) "
      "AS BDCODMUNATVM_SEMMASC, A.BDIDCNAE, A.BDREFATVM, A.BDCODSER, A.BDCODCID, A.BDCONTABILIZAYK, "
      "A.BDCONTABILIZAYKPJMEI, A.BDENVIALANCFOLHA, A.BDAUTONOMORPA FROM TATVMUNICIPAL A");
  if (prCodCid > 0) w << " WHERE A.BDCODCID = " << prCodCid;
  w << " ORDER BY A.BDCODCID, A.BDREFATVM, A.BDCODATVM";
  CommandText(w.Texto());
  FCarregado = true;
  FCidade = prCodCid;
}

bool TAtividadeMunicipalMGR::Localiza(int prCodCid, const std::string& prCampos,
                                      const std::vector<std::string>& prValores) {
  if (!FCarregado || IsEmpty()) return false;
  std::vector<Variant> wValores{Variant(prCodCid)};
  for (const auto& v : prValores) wValores.push_back(Variant(v));
  // Ordered also by reference, so that the first match is the oldest version.
  return SearchKeyPos("BDCODCID;" + prCampos + ";BDREFATVM", wValores);
}

}  // namespace escrita
