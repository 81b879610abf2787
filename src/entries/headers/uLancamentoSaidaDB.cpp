#include "entries/headers/uLancamentoSaidaDB.h"

#include "platform/kvt/Ambiente.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/rtl/StrUtils.h"

namespace escrita {

void TLancamentoSaidaMGR::GetInconsistenciaRegistroDAO(TInconsistencias_KVT* prLista) {
  const std::string wDoc = Trim(GetCHAVENFE()).empty() ? std::string() : GetChaveSped();
  FDtLanc = GetDATAEMISSAO();
  TLancamentoEntSaiMGR::GetInconsistenciaRegistroDAO(prLista);
  if (!prLista) return;
  const std::string wAspas = QuotedStr(std::to_string(GetCHAVE()));
  const TListaPK wPK = GetObjListaPK();
  if (!FLancBloqExistente) {
    auto wAdd = [&](const std::string& m) {
      prLista->Add_Atencao("Lançamento de saída - chave " + wAspas + m, false, &wPK, ciNenhum, nullptr, wDoc);
    };
    if (GetDATASAIDA().Value < GetDATAEMISSAO().Value)
      wAdd(": data da emissão não pode ser maior que a data de saída!");
    const int m = GetMODELO();
    const bool wTransporte = m == 7 || m == 8 || m == 57 || m == 63 || m == 67 || m == 800;
    if (GetCODTIPO() != 105 && wTransporte && GetCODCID() <= 0) wAdd(": Cidade de coleta é obrigatória.");
    const Variant wCid = FieldByName("BDCODCID").AsVariant();
    if (!wCid.IsNull() && wCid.AsInt64() == 0) wAdd(": cidade não informada ou não encontrada na base.");
  }
  InformaInconsistenciaItens(prLista);
}

void TLancamentoSaidaMGR::GetInconsistenciaRegistroItem(TInconsistencias_KVT* prLista) {
  if (FHugeFileForTpIntegracao) return;
  ChecaItensMercadorias(prLista, false);
}

void TLancamentoSaidaMGR::GetConsultaSaida(const TTextoSQL& prWhere) {
  SetCompentencia(GetRefMicro());
  const std::string wSQL = MontaSQLConsultaLista(prWhere);
  CommandText(wSQL, eaOpen);
  SetSQLSegregacaoCFOP(wSQL);
}

void TLancamentoSaidaMGR::GetConsultaSaidaExp(const TTextoSQL& prWhere) {
  SetCompentencia(GetRefMicro());
  CommandText(MontaSQLConsultaExportacao(prWhere), eaOpen);
}

}  // namespace escrita
