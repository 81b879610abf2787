#include "entries/headers/uLancamentoEntradaDB.h"

#include "platform/kvt/Ambiente.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/dao/TPARGERMGR.h"
#include "platform/rtl/StrUtils.h"

namespace escrita {

void TLancamentoEntradaMGR::GetInconsistenciaRegistroDAO(TInconsistencias_KVT* prLista) {
  FDtLanc = GetDATAENTRADAENT();
  if (!FPargerMGR) FPargerMGR = TTPARGERMGR::CreateMgr(this);
  TLancamentoEntSaiMGR::GetInconsistenciaRegistroDAO(prLista);
  if (!prLista) return;
  const std::string wDoc = Trim(GetCHAVENFE()).empty() ? std::string() : GetChaveSped();
  const std::string wAspas = QuotedStr(std::to_string(GetCHAVE()));
  const TListaPK wPK = GetObjListaPK();
  if (!FLancBloqExistente) {
    if (GetDATAENTRADAENT().Value < GetDATAEMISSAO().Value)
      prLista->Add_Atencao("Lançamento de entrada - chave " + wAspas +
                               ": data da emissão não pode ser maior que a data de entrada!",
                           false, &wPK, ciNenhum, nullptr, wDoc);
    if (getNotaCancelada() && GetEMITENTE() != 0)
      prLista->Add_Atencao("Lançamento de entrada - chave " + wAspas +
                               ": nota de entrada com situação cancelada/denegada/inutilizada!",
                           false, &wPK, ciPulvo_NotaEntrada_Canc, nullptr, wDoc);
  }
  if (SameText(Trim(GetESPECIE()), "NFCe") && !static_cast<TTPARGERMGR*>(FPargerMGR)->GetImportaNfce())
    prLista->Add_Atencao("NFC-e chave " + GetCHAVENFE() +
                             " é escriturada apenas pelo emitente, não deve ser escriturada pelo destinatário!",
                         false, &wPK, ciNaoMostrar, nullptr, "");
  InformaInconsistenciaItens(prLista);
}

void TLancamentoEntradaMGR::GetInconsistenciaRegistroItem(TInconsistencias_KVT* prLista) {
  ChecaItensMercadorias(prLista, true);
}

void TLancamentoEntradaMGR::GetConsultaEntrada(const TTextoSQL& prWhere) {
  SetCompentencia(GetRefMicro());
  const std::string wSQL = MontaSQLConsultaLista(prWhere);
  CommandText(wSQL, eaOpen);
  SetSQLSegregacaoCFOP(wSQL);
}

void TLancamentoEntradaMGR::GetConsultaEntradaExp(const TTextoSQL& prWhere) {
  SetCompentencia(GetRefMicro());
  CommandText(MontaSQLConsultaExportacao(prWhere), eaOpen);
}

}  // namespace escrita
