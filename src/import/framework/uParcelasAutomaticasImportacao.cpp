#include "import/framework/uParcelasAutomaticasImportacao.h"

#include "entries/headers/uLancamentoEntradaDB.h"
#include "import/framework/uImportacaoLancamentoEntSai.h"
#include "import/framework/uImportacaoLancamentoPadrao.h"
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

namespace uParcelasAutomaticasImportacao_ {

// The headers held in memory that take installments (a cancelled note keeps none), dated by
// prCampoData (the issue date without one), as the database dates those of staged documents.
TStringListImportacao ListaEmMemoria(TDAOFactory* E, const char* prCampoData) {
  TStringListImportacao wLista;
  for (E->First(); !E->Eof(); E->Next()) {
    if (E->FN("BDCODSITNF").AsInteger() == 2) continue;
    TDadosCabecalhoSLImportacao h;
    h.CODEMP = E->FN("BDCODEMP").AsInteger();
    h.CHAVE = E->FN("BDCHAVE").AsInteger();
    h.NUMDOC = E->FN("BDNUMDOCINI").AsString();
    h.VALORNOTA = E->FN("BDVALORNOTA").AsCurrency();
    TField& wData = E->FN(prCampoData);
    h.DATA = wData.IsNull() ? E->FN("BDDATAEMISSAO").AsDateTime() : wData.AsDateTime();
    wLista.AddLancamento(h);
  }
  return wLista;
}

}  // namespace uParcelasAutomaticasImportacao_

using namespace uParcelasAutomaticasImportacao_;

void TParcelasAutomaticasImportacao::Gera() const {
  if (!LancaParcelaAuto) return;
  // Entries staged in their import session (their last packet sent first): the database generates
  // theirs, as for exits; the rows held in memory would be only the last packet's. As for the entries
  // held in memory, the documents' own installments give way to the company's plan and a cancelled
  // note keeps none.
  if (EscritorEntradas && Entradas && Entradas->GetHugeFileForTpIntegracao() && Entradas->GetSessaoImp() > 0) {
    if (!ManterParcelas) {
      Entradas->DescarregaSessao();
      TConexaoBanco& c = TConexaoBanco::Atual();
      TTextoSQL wPar("DELETE FROM TMP_OKA_EMP_TMOVENTPAR_TEMP WHERE BDSESSAO = ");
      wPar << Entradas->GetSessaoImp() << " AND BDCODEMP = " << CodEmp;
      c.ExecSQL(wPar.Texto());
      EscritorEntradas->SetDadosParcelamentoAutomatico(CodEmp, nullptr, Status, nullptr);
      // The installment manager writes a Funrural withheld of 0 where the database's generation writes none.
      TTextoSQL wFunrural("UPDATE TMP_OKA_EMP_TMOVENTPAR_TEMP SET BDVALORRETFUNRURAL = 0 WHERE BDSESSAO = ");
      wFunrural << Entradas->GetSessaoImp() << " AND BDCODEMP = " << CodEmp << " AND BDVALORRETFUNRURAL IS NULL";
      c.ExecSQL(wFunrural.Texto());
      TTextoSQL wCanc("DELETE FROM TMP_OKA_EMP_TMOVENTPAR_TEMP P WHERE P.BDSESSAO = ");
      wCanc << Entradas->GetSessaoImp() << " AND P.BDCODEMP = " << CodEmp
            << " AND EXISTS (SELECT 1 FROM TMP_OKA_EMP_TMOVENT_TEMP E WHERE E.BDSESSAO = P.BDSESSAO AND "
               "E.BDCODEMP = P.BDCODEMP AND E.BDCHAVE = P.BDCHAVE AND E.BDCODSITNF = 2)";
      c.ExecSQL(wCanc.Texto());
    }
  } else if (EscritorEntradas && Entradas && !Entradas->IsEmpty() && !ManterParcelas) {
    TStringListImportacao wLista = ListaEmMemoria(Entradas, "BDDATAENTRADAENT");
    EscritorEntradas->SetDadosParcelamentoAutomatico(CodEmp, &wLista, Status, nullptr);
  }
  // The exits are in their session: the database generates theirs.
  if (EscritorSaidas && SaidasNaSessao && SaidasNaSessao->GetHugeFileForTpIntegracao() && SaidasNaSessao->GetSessaoImp() > 0) {
    if (ManterParcelas) return;
    TConexaoBanco& c = TConexaoBanco::Atual();
    const int wSessao = SaidasNaSessao->GetSessaoImp();
    TTextoSQL wPar("DELETE FROM TMP_OKA_EMP_TMOVSAIPAR_TEMP WHERE BDSESSAO = ");
    wPar << wSessao << " AND BDCODEMP = " << CodEmp;
    c.ExecSQL(wPar.Texto());
    EscritorSaidas->SetDadosParcelamentoAutomatico(CodEmp, nullptr, Status, nullptr);
    TTextoSQL wCanc("DELETE FROM TMP_OKA_EMP_TMOVSAIPAR_TEMP P WHERE P.BDSESSAO = ");
    wCanc << wSessao << " AND P.BDCODEMP = " << CodEmp
          << " AND EXISTS (SELECT 1 FROM TMP_OKA_EMP_TMOVSAI_TEMP S WHERE S.BDSESSAO = P.BDSESSAO AND "
             "S.BDCODEMP = P.BDCODEMP AND S.BDCHAVE = P.BDCHAVE AND S.BDCODSITNF = 2)";
    c.ExecSQL(wCanc.Texto());
  } else if (EscritorSaidas && TemSaidas) {
    EscritorSaidas->SetDadosParcelamentoAutomatico(CodEmp, nullptr, Status, nullptr);
  } else if (EscritorSaidas && SaidasEmMemoria && !SaidasEmMemoria->IsEmpty() && !ManterParcelas) {
    TStringListImportacao wLista = ListaEmMemoria(SaidasEmMemoria, "BDDATASAIDA");
    EscritorSaidas->SetDadosParcelamentoAutomatico(CodEmp, &wLista, Status, nullptr);
  }
}

}  // namespace escrita
