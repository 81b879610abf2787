#include "import/uParcelasAutomaticasImportacao.h"

#include "entries/headers/uLancamentoEntradaDB.h"
#include "import/uImportacaoLancamentoEntSai.h"
#include "import/uImportacaoLancamentoPadrao.h"
#include "platform/kvt/RegistrosParcelamento.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"

namespace escrita {

void TParcelasAutomaticasImportacao::LeConfiguracaoEmpresa() {
  LancaParcelaAuto = ManterParcelas = false;
  TTextoSQL w("SELECT BDLANCAPARCELAAUTO, BDMANTERPARCELAS FROM TEMPRESAS WHERE BDCODEMP = ");
  w << CodEmp;
  const auto l = TConexaoBanco::Atual().ConsultaSQL(w.Texto());
  if (l.empty()) return;
  auto wVerdadeiro = [](const Variant& v) {
    const std::string t = UpperCase(Trim(v.AsStringDef()));
    return t == "TRUE" || t == "1" || t == "S";
  };
  LancaParcelaAuto = wVerdadeiro(l[0][0]);
  ManterParcelas = wVerdadeiro(l[0][1]);
}

void TParcelasAutomaticasImportacao::Gera() const {
  if (!LancaParcelaAuto) return;
  // Entries staged in their import session (their last packet sent first): the database generates
  // theirs, as for exits; the rows held in memory would be only the last packet's.
  if (EscritorEntradas && Entradas && Entradas->GetHugeFileForTpIntegracao() && Entradas->GetSessaoImp() > 0) {
    if (!ManterParcelas) {
      Entradas->DescarregaSessao();
      EscritorEntradas->SetDadosParcelamentoAutomatico(CodEmp, nullptr, Status, nullptr);
    }
  } else if (EscritorEntradas && Entradas && !Entradas->IsEmpty() && !ManterParcelas) {
    TStringListImportacao wLista;
    TLancamentoEntradaMGR* E = Entradas;
    for (E->First(); !E->Eof(); E->Next()) {
      if (E->FN("BDCODSITNF").AsInteger() == 2) continue;
      TDadosCabecalhoSLImportacao h;
      h.CODEMP = E->FN("BDCODEMP").AsInteger();
      h.CHAVE = E->FN("BDCHAVE").AsInteger();
      h.NUMDOC = E->FN("BDNUMDOCINI").AsString();
      h.VALORNOTA = E->FN("BDVALORNOTA").AsCurrency();
      // The entry date (the issue date without one), as the database dates those of staged entries.
      TField& wEntrada = E->FN("BDDATAENTRADAENT");
      h.DATA = wEntrada.IsNull() ? E->FN("BDDATAEMISSAO").AsDateTime() : wEntrada.AsDateTime();
      wLista.AddLancamento(h);
    }
    EscritorEntradas->SetDadosParcelamentoAutomatico(CodEmp, &wLista, Status, nullptr);
  }
  // The exits are in their session: the database generates theirs.
  if (EscritorSaidas && TemSaidas) EscritorSaidas->SetDadosParcelamentoAutomatico(CodEmp, nullptr, Status, nullptr);
}

}  // namespace escrita
