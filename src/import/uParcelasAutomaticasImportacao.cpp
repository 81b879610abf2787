#include "import/uParcelasAutomaticasImportacao.h"

#include "entries/headers/uLancamentoEntradaDB.h"
#include "import/uImportacaoLancamentoEntSai.h"
#include "import/uImportacaoLancamentoPadrao.h"
#include "platform/kvt/RegistrosParcelamento.h"

namespace escrita {

void TParcelasAutomaticasImportacao::Gera() const {
  if (!LancaParcelaAuto) return;
  if (EscritorEntradas && Entradas && !Entradas->IsEmpty() && !ManterParcelas) {
    TStringListImportacao wLista;
    TLancamentoEntradaMGR* E = Entradas;
    for (E->First(); !E->Eof(); E->Next()) {
      if (E->FN("BDCODSITNF").AsInteger() == 2) continue;
      TDadosCabecalhoSLImportacao h;
      h.CODEMP = E->FN("BDCODEMP").AsInteger();
      h.CHAVE = E->FN("BDCHAVE").AsInteger();
      h.NUMDOC = E->FN("BDNUMDOCINI").AsString();
      h.VALORNOTA = E->FN("BDVALORNOTA").AsCurrency();
      h.DATA = E->FN("BDDATAEMISSAO").AsDateTime();
      wLista.AddLancamento(h);
    }
    EscritorEntradas->SetDadosParcelamentoAutomatico(CodEmp, &wLista, Status, nullptr);
  }
  // The exits are in their session: the database generates theirs.
  if (EscritorSaidas && TemSaidas) EscritorSaidas->SetDadosParcelamentoAutomatico(CodEmp, nullptr, Status, nullptr);
}

}  // namespace escrita
