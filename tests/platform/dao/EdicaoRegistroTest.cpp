// Editing a held row: what Post writes and what Cancel puts back, whatever was written between Edit
// and them (nothing, the same value, several values, one value twice), on a stored row and on a
// row appended and not yet written, with the row of another company beside it untouched.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/DAOFactory.h"
#include "support/BancoTeste.h"
#include "support/ConferenciaLivros.h"
#include "support/OrfaosDocumentos.h"

using namespace escrita;

namespace EdicaoRegistroTest_U {

TDAOFactory* Entradas(TTypePost prTipo) {
  return TDAOFactory::Create(nullptr, "dmYKEmpresaCadastro", "tbMovimentoEntrada", "OKA_EMP_TMOVENT", 0, prTipo, "");
}

void Grava(TDAOFactory* d, int prEmp, int prChave, const std::string& prSerie, int prValor) {
  d->Append();
  d->FN("BDCODEMP").SetAsInteger(prEmp);
  d->FN("BDCHAVE").SetAsInteger(prChave);
  d->FN("BDSERIE").SetAsString(prSerie);
  d->FN("BDVALORNOTA").SetAsCurrency(Currency(prValor));
  d->Post();
}

std::string Linha(TDAOFactory* d) {
  return d->FN("BDSERIE").AsString() + "/" + std::to_string(d->FN("BDVALORNOTA").AsCurrency().Raw());
}

struct TCasoEdicao {
  const char* Nome;
  std::function<void(TDAOFactory*)> Escreve;  // between Edit and the end
  bool Cancela;
  const char* Esperado;  // series/value (in ten-thousandths) of the row afterwards, in memory and stored
};

}  // namespace EdicaoRegistroTest_U

using namespace EdicaoRegistroTest_U;

TEST(EdicaoRegistro, PostWritesWhatChangedAndCancelPutsBackWhatEditFound) {
  const std::vector<TCasoEdicao> wCasos = {
      {"nada, gravado", [](TDAOFactory*) {}, false, "A/100000"},
      {"nada, cancelado", [](TDAOFactory*) {}, true, "A/100000"},
      {"o mesmo valor", [](TDAOFactory* d) { d->FN("BDSERIE").SetAsString("A"); }, false, "A/100000"},
      {"um valor, gravado", [](TDAOFactory* d) { d->FN("BDSERIE").SetAsString("Z"); }, false, "Z/100000"},
      {"um valor, cancelado", [](TDAOFactory* d) { d->FN("BDSERIE").SetAsString("Z"); }, true, "A/100000"},
      {"dois valores, cancelados",
       [](TDAOFactory* d) {
         d->FN("BDSERIE").SetAsString("Z");
         d->FN("BDVALORNOTA").SetAsCurrency(Currency(99));
       },
       true, "A/100000"},
      {"o mesmo campo duas vezes, gravado",
       [](TDAOFactory* d) {
         d->FN("BDVALORNOTA").SetAsCurrency(Currency(99));
         d->FN("BDVALORNOTA").SetAsCurrency(Currency(42));
       },
       false, "A/420000"},
      {"ida e volta ao valor de antes, cancelada",
       [](TDAOFactory* d) {
         d->FN("BDSERIE").SetAsString("Z");
         d->FN("BDSERIE").SetAsString("A");
       },
       true, "A/100000"},
  };
  for (const TTypePost wTipo : {tpTable, tpMemory}) {
    for (const auto& c : wCasos) {
      SCOPED_TRACE(std::string(c.Nome) + (wTipo == tpTable ? " (gravada)" : " (em memória)"));
      teste::TBancoTeste wBanco;
      TConexaoBanco& wCon = wBanco.Conexao();
      std::unique_ptr<TDAOFactory> d(Entradas(wTipo));
      Grava(d.get(), 2, 5, "B", 20);  // another company's row
      Grava(d.get(), 1, 5, "A", 10);
      // Twice: the second edit starts from what the first left.
      for (int wVez = 0; wVez < 2; ++wVez) {
        ASSERT_TRUE(d->SearchKey("BDCODEMP;BDCHAVE", {Variant(1), Variant(5)}));
        d->Edit();
        c.Escreve(d.get());
        if (c.Cancela)
          d->Cancel();
        else
          d->Post();
        ASSERT_TRUE(d->SearchKey("BDCODEMP;BDCHAVE", {Variant(1), Variant(5)}));
        EXPECT_EQ(Linha(d.get()), c.Esperado) << wVez;
        ASSERT_TRUE(d->SearchKey("BDCODEMP;BDCHAVE", {Variant(2), Variant(5)}));
        EXPECT_EQ(Linha(d.get()), "B/200000") << wVez;
      }
      if (wTipo == tpTable) {
        std::unique_ptr<TDAOFactory> r(Entradas(tpTable));
        r->CommandText("SELECT * FROM OKA_EMP_TMOVENT ORDER BY BDCODEMP", eaNone, 0);
        ASSERT_EQ(r->RecordCount(), 2);
        EXPECT_EQ(Linha(r.get()), c.Esperado);
        r->Next();
        EXPECT_EQ(Linha(r.get()), "B/200000");
      }
      EXPECT_TRUE(teste::LivrosConferem(wCon));
      EXPECT_TRUE(teste::OrfaosDocumentos(wCon).empty());
    }
  }
}

// A header held in memory whose key changes in an edit takes its child rows along, also when an
// object it owns turns out, at that moment, to be no child of it (a table without the header's
// key): every child is reached and its rows are shown under the new key, the other company's not.
TEST(EdicaoRegistro, AKeyChangedInAnEditReachesEveryChildPastOneThatIsNoChild) {
  teste::TBancoTeste wBanco;
  TConexaoBanco& wCon = wBanco.Conexao();
  std::unique_ptr<TDAOFactory> p(Entradas(tpMemory));
  // Owned first: a table without the header's key, never used before the change.
  TDAOFactory::Create(p.get(), "dmYKEmpresaCadastro", "tbCidade", "TCIDADE", 0, tpMemory, "");
  TDAOFactory* f = TDAOFactory::Create(p.get(), "dmYKEmpresaCadastro", "tbOKA_EMP_TMOVENTSTATUS",
                                       "OKA_EMP_TMOVENTSTATUS", 0, tpMemory, "BDORDEMSTATUS");
  for (int wEmp : {1, 2}) {  // two companies, the same key
    p->Append();
    p->FN("BDCODEMP").SetAsInteger(wEmp);
    p->FN("BDCHAVE").SetAsInteger(10);
    p->FN("BDSERIE").SetAsString("A");
    for (int k = 0; k < 2; ++k) {
      f->Append();
      f->FN("BDCODSTATUSLAN").SetAsInteger(2);
      f->Post();
    }
    p->Post();
  }
  ASSERT_TRUE(p->SearchKey("BDCODEMP;BDCHAVE", {Variant(1), Variant(10)}));
  p->Edit();
  p->FN("BDCHAVE").SetAsInteger(20);
  p->Post();
  EXPECT_EQ(f->RecordCount(), 2);
  for (f->First(); !f->Eof(); f->Next()) {
    EXPECT_EQ(f->FN("BDCODEMP").AsInteger(), 1);
    EXPECT_EQ(f->FN("BDCHAVE").AsInteger(), 20);
  }
  ASSERT_TRUE(p->SearchKey("BDCODEMP;BDCHAVE", {Variant(2), Variant(10)}));
  EXPECT_EQ(f->RecordCount(), 2);  // the other company's rows keep their key
  for (f->First(); !f->Eof(); f->Next()) EXPECT_EQ(f->FN("BDCHAVE").AsInteger(), 10);
  EXPECT_TRUE(teste::LivrosConferem(wCon));
  EXPECT_TRUE(teste::OrfaosDocumentos(wCon).empty());
}
