// Payroll notes of an entry's withheld INSS: the note value and percentage, the contribution note
// and its link queued with the save, and the removal of the links.

#include <string>

#include "entries/items/uLancamentoItemPadraoDB.h"
#include "platform/enlace/servidor/MetodosClient.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/ContabilizacaoMGR.h"
#include "platform/kvt/dao/TextoSQL.h"

namespace escrita {

Currency TLancamentoItemPadraoMGR::GetValorNotaINSS(Currency prValorNota, Currency prMateriais,
                                                 Currency prSubempreitadas) {
  return prValorNota - prMateriais - prSubempreitadas;
}

Currency TLancamentoItemPadraoMGR::GetPercRetencaoINSS(Currency prINSS, Currency prValorNota) {
  // Materials and subcontracts may take the whole note: no base, no percentage.
  if (prValorNota <= Currency(0)) return Currency(0);
  return prINSS * Currency(100) / prValorNota;
}

const char* TLancamentoItemPadraoMGR::TabelaVinculoNFCont(bool prEntrada) {
  return prEntrada ? "TOL_OKA_EMP_TENTINSSCONT" : "TOL_OKA_EMP_TSERINSSCONT";
}

int TLancamentoItemPadraoMGR::AddNotaContribuicaoFolha(TContabilizacaoMGR& prContab, const TNotaContribuicaoFolha& prNota) {
  TConexaoBanco& wCon = prContab.GetDAO()->Conexao();
  const char* wTabela = TabelaVinculoNFCont(prNota.Entrada);

  TTextoSQL wBusca("select min(BDCHAVERH) from ");
  wBusca.Identificador(wTabela);
  wBusca << " where BDCODEMP = " << prNota.Empresa << " and BDCHAVEYK = " << prNota.ChaveEntrada;
  int wChave = static_cast<int>(wCon.ValorSQL(wBusca.Texto()).AsInt64Def());
  if (wChave <= 0) wChave = TFolhaMetodosClient(&wCon).GetChave_HDWF_EMP_TNFCONT(prNota.Empresa, 1);

  TTextoSQL wApaga("delete from ");
  wApaga.Identificador(wTabela);
  wApaga << " where bdcodemp = " << prNota.Empresa << " and bdchaveyk = " << prNota.ChaveEntrada << ";";
  prContab.AddInsert_Adicional(wApaga.Texto());

  TTextoSQL wNota(
      "update or insert into HDWF_EMP_TNFCONT (BDCODEMP, BDCHAVE, BDREFNF, BDNOTAFISCAL, BDTIPONF, BDCODTER, "
      "BDCODCENTRO, BDCODTPCC, BDDATAEMINF, BDVALNF, BDTIPOLAN) values (");
  wNota << prNota.Empresa << ", " << wChave << ", " << prNota.Referencia << ", ";
  wNota.Literal(prNota.NotaFiscal);
  wNota << ", 0, " << prNota.CodTer << ", null, null, ";
  wNota.Data(prNota.DataEmissao);
  wNota << ", " << prNota.ValorINSS << ", 100) matching (BDCODEMP, BDCHAVE);";
  prContab.AddInsert_Adicional(wNota.Texto());

  TTextoSQL wLiga("insert into ");
  wLiga.Identificador(wTabela);
  wLiga << " (BDCHAVERH, BDCODEMP, BDCHAVEYK) VALUES (" << wChave << ", " << prNota.Empresa << ", "
        << prNota.ChaveEntrada << ");";
  prContab.AddInsert_Adicional(wLiga.Texto());
  return wChave;
}

const char* TLancamentoItemPadraoMGR::TabelaLancamentoFolha(TTipoItemFolha prTipo, int prTipoLanc) {
  switch (prTipo) {
    case TTipoItemFolha::Entrada:
      return "TOL_OKA_EMP_TENTINSSCONT";
    case TTipoItemFolha::Saida:
      return "TOL_OKA_EMP_TSAIINSS";
    case TTipoItemFolha::Servico:
      if (prTipoLanc == 0) return "TOL_OKA_EMP_TSERINSS";
      if (prTipoLanc == 1) return "TOL_OKA_EMP_TSERINSSCONT";
      return nullptr;
  }
  return nullptr;
}

std::string TLancamentoItemPadraoMGR::SQLApagarLancamentoFolha(const char* prTabela, int prEmpresa, int prChave) {
  TTextoSQL w("DELETE FROM ");
  w.Identificador(prTabela);
  w << " WHERE BDCODEMP = " << prEmpresa << " AND BDCHAVEYK = " << prChave << ";";
  return w.Texto();
}

}  // namespace escrita
