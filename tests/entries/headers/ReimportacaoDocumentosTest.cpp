// Incoming, service and other documents imported, confirmed by the staging framework (the status
// history held in memory until then), saved on line, imported again naming the stored document
// (BDEDITCHAVE) with other children and confirmed, on copies of the template database, in one
// company of two with documents of the same key: the stored document equals the second import,
// under its key; what hung on the old rows (posting links with their postings, apportionment lines
// with theirs, the status history) is gone; the SN bases are counted once; no row is left without
// its parent and the books agree.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/DAOFactory.h"
#include "support/BancoTeste.h"
#include "support/ConferenciaLivros.h"
#include "support/OrfaosDocumentos.h"

using namespace escrita;

namespace reimportacaodocumentos_test {

// One kind of document as the staging framework confirms it: header, items (none for other
// documents) and their Simples Nacional rows (when staged); the link of an item's postings (its document-key
// column), the apportionment lines of the kind and their links.
struct TTipo {
  const char* Cabecalho;
  const char* Itens;
  const char* SN;
  const char* Vinculo;
  const char* ColunaDocumento;
  const char* Rateio;
  const char* VinculoRateio;
  const char* Situacao;  // the status history, held in memory until the confirmation
};

constexpr TTipo cTipos[] = {
    {"OKA_EMP_TMOVENT", "OKA_EMP_TMOVENTITENS", "OKA_EMP_TMOVENTSN", "TOL_OKA_EMP_TMOVENT", "BDCHAVEENT",
     "OKA_EMP_TMOVRATENT", "TOL_OKA_EMP_TMOVRATENT", "OKA_EMP_TMOVENTSTATUS"},
    // Service items have no staged Simples Nacional rows (the bulk update writes the stored ones).
    {"OKA_EMP_TMOVSER", "OKA_EMP_TMOVSERITENS", nullptr, "TOL_OKA_EMP_TMOVSER", "BDCHAVESER",
     "OKA_EMP_TMOVRATSER", "TOL_OKA_EMP_TMOVRATSER", "OKA_EMP_TMOVSERSTATUS"},
    {"OKA_EMP_TMOVDEMAISDOC_F100", nullptr, nullptr, "TOL_OKA_EMP_TMOVDEMAISDOC", "BDCHAVEDEMDOC",
     "OKA_EMP_TMOVRATDEMDOC", "TOL_OKA_EMP_TMOVRATDEMDOC", nullptr},
};

class ReimportacaoDocumentos : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);

  void Exec(const std::string& s) { FBanco.Conexao().ExecSQL(s); }
  int64_t Inteiro(const std::string& s) { return FBanco.Conexao().ValorSQL(s).AsInt64Def(); }

  // One import session of one document of company prEmp, staged under prChave (naming prEdit when
  // given), with an item per value, each with its Simples Nacional row; confirmed.
  void Importa(const TTipo& t, int prEmp, int prChave, const Variant& prEdit, const std::vector<int>& prValores) {
    auto* C = TDAOFactory::Create(FDono.get(), "dmYKEmpresaCadastro", "tbCabecalho", t.Cabecalho, 0, tpIntegracao, "");
    C->ConfiguraHugeFileForTpIntegracao(5000);
    C->SetSessaoImp(C->GetSessaoHugeFile());
    TDAOFactory* I = nullptr;
    TDAOFactory* S = nullptr;
    if (t.Itens) {
      I = TDAOFactory::Create(C, "dmYKEmpresaCadastro", "tbItens", t.Itens, 0, tpIntegracao, "");
      I->ConfiguraHugeFileForTpIntegracao(5000);
    }
    if (t.SN) {
      S = TDAOFactory::Create(I, "dmYKEmpresaCadastro", "tbSN", t.SN, 0, tpIntegracao, "");
      S->ConfiguraHugeFileForTpIntegracao(5000);
    }
    C->Append();
    C->FN("BDCODEMP").SetAsInteger(prEmp);
    C->FN("BDCHAVE").SetAsInteger(prChave);
    C->FN("BDEDITCHAVE").SetAsVariant(prEdit);
    C->Post();
    if (t.Situacao) {
      auto* H = TDAOFactory::Create(C, "dmYKEmpresaCadastro", "tbSituacao", t.Situacao, 0, tpIntegracao, "");
      H->Append();
      H->FN("BDORDEMSTATUS").SetAsInteger(1);
      H->FN("BDCODSTATUSLAN").SetAsInteger(static_cast<int>(prValores.size()));
      H->Post();
    }
    int o = 0;
    for (int v : prValores) {
      if (!I) break;
      I->Append();
      I->FN("BDORDEM").SetAsInteger(++o);
      I->FN("BDVLRCONTAB").SetAsInteger(v);
      I->Post();
      if (!S) continue;
      S->Append();
      S->FN("BDCHAVESN").SetAsInteger(1);
      S->FN("BDVLRBASE").SetAsInteger(v);
      S->Post();
    }
    ASSERT_TRUE(C->GravaTemporarioNaBase());
  }
  // A save on line: per item (or once for a document without items) a posting with its link and an
  // apportionment line with its link and posting, each posting with its account-update row.
  void SalvaEmLinha(const TTipo& t, int prEmp, int prChave, int prBase) {
    const std::string E = std::to_string(prEmp), K = std::to_string(prChave);
    std::vector<int> wOrdens{1};
    if (t.Itens) {
      wOrdens.clear();
      for (const auto& r : FBanco.Conexao().ConsultaSQL(std::string("SELECT BDORDEM FROM ") + t.Itens +
                                                        " WHERE BDCODEMP = " + E + " AND BDCHAVE = " + K))
        wOrdens.push_back(static_cast<int>(r[0].AsInt64Def()));
    }
    for (int o : wOrdens) {
      const std::string O = std::to_string(o), P = std::to_string(prBase + 10 * o), R = std::to_string(prBase + 10 * o + 1);
      for (const std::string& k : {P, R}) {
        Exec("INSERT INTO QNAB_EMPRESAS_TLAN (BDCODEMP, BDCHAVE, BDDEBITO, BDCREDITO, BDVALOR, BDTRANSACAO) VALUES (" +
             E + ", " + k + ", 11, 22, 1, " + k + ")");
        Exec("INSERT INTO TOL_UPDATE_CONTA (BDCODEMP, BDCHAVELAN, BDCODPLAPADRAO, BDCODTPLA, BDVALOR) VALUES (" + E +
             ", " + k + ", 1, 1, 1)");
      }
      Exec(std::string("INSERT INTO ") + t.Vinculo + " (BDCODEMP, BDCHAVE, " + t.ColunaDocumento +
           (t.Itens ? ", BDORDEM" : "") + ") VALUES (" + E + ", " + P + ", " + K + (t.Itens ? ", " + O : "") + ")");
      Exec(std::string("INSERT INTO ") + t.Rateio + " (BDCODEMP, BDCHAVE, BDORDEM, BDORDEMRAT, BDVALOR) VALUES (" + E +
           ", " + K + ", " + O + ", 1, 1)");
      Exec(std::string("INSERT INTO ") + t.VinculoRateio + " (BDCODEMP, BDCHAVE, BDCHAVELAN, BDORDEM, BDORDEMRAT) "
           "VALUES (" + E + ", " + R + ", " + K + ", " + O + ", 1)");
    }
  }
};

TEST_F(ReimportacaoDocumentos, ImportarConfirmarImportarDeNovoEConfirmarSubstituiODocumento) {
  for (const TTipo& t : cTipos) {
    SCOPED_TRACE(t.Cabecalho);
    const std::string H = t.Cabecalho;
    for (int e : {1, 2}) {
      Importa(t, e, 500, Variant(), {100, 50, 25});
      SalvaEmLinha(t, e, 500, 100000 * e);
    }
    ASSERT_EQ(Inteiro("SELECT COUNT(*) FROM " + H + " WHERE BDCODEMP = 1"), 1);
    EXPECT_TRUE(teste::LivrosConferem(FBanco.Conexao()));

    // Company 1's document again, staged under another key: fewer items, other values.
    Importa(t, 1, 700, Variant(500), {80, 20});
    EXPECT_EQ(Inteiro("SELECT COUNT(*) FROM " + H + " WHERE BDCODEMP = 1"), 1);
    EXPECT_EQ(Inteiro("SELECT COUNT(*) FROM " + H + " WHERE BDCODEMP = 1 AND BDCHAVE = 500"), 1);
    if (t.Itens) {
      EXPECT_EQ(Inteiro(std::string("SELECT COUNT(*) FROM ") + t.Itens + " WHERE BDCODEMP = 1 AND BDCHAVE = 500"), 2);
      EXPECT_EQ(Inteiro(std::string("SELECT CAST(SUM(BDVLRCONTAB) AS INTEGER) FROM ") + t.Itens +
                        " WHERE BDCODEMP = 1"),
                100);
    }
    if (t.Situacao) {
      // The status history held in memory is the second import's, under the stored document's key.
      EXPECT_EQ(Inteiro(std::string("SELECT COUNT(*) FROM ") + t.Situacao + " WHERE BDCODEMP = 1"), 1);
      EXPECT_EQ(Inteiro(std::string("SELECT BDCODSTATUSLAN FROM ") + t.Situacao + " WHERE BDCODEMP = 1 AND BDCHAVE = 500"),
                2);
    }
    if (t.SN) {
      EXPECT_EQ(Inteiro(std::string("SELECT CAST(SUM(BDVLRBASE) AS INTEGER) FROM ") + t.SN + " WHERE BDCODEMP = 1"),
                100);
    }
    for (const char* x : {t.Vinculo, t.Rateio, t.VinculoRateio})
      EXPECT_EQ(Inteiro(std::string("SELECT COUNT(*) FROM ") + x + " WHERE BDCODEMP = 1"), 0) << x;
    EXPECT_EQ(Inteiro("SELECT COUNT(*) FROM QNAB_EMPRESAS_TLAN WHERE BDCODEMP = 1"), 0);
    // Company 2's document of the same key keeps everything.
    EXPECT_EQ(Inteiro("SELECT COUNT(*) FROM QNAB_EMPRESAS_TLAN WHERE BDCODEMP = 2"), t.Itens ? 6 : 2);
    EXPECT_EQ(Inteiro(std::string("SELECT COUNT(*) FROM ") + t.Rateio + " WHERE BDCODEMP = 2"), t.Itens ? 3 : 1);
    const auto wOrfaos = teste::OrfaosDocumentos(FBanco.Conexao());
    EXPECT_TRUE(wOrfaos.empty()) << teste::DescreveOrfaos(wOrfaos);
    EXPECT_TRUE(teste::LivrosConferem(FBanco.Conexao()));
    EXPECT_TRUE(teste::VinculosTemDono(FBanco.Conexao()));
    // The next kind starts from empty books.
    for (const char* x : {"QNAB_EMPRESAS_TLAN", "TOL_UPDATE_CONTA", t.Vinculo, t.VinculoRateio, t.Rateio})
      Exec(std::string("DELETE FROM ") + x);
  }
}

// A stored document deleted through its table's manager goes with its whole tree, in both books
// of postings; the other company's document of the same key keeps its own.
TEST_F(ReimportacaoDocumentos, DocumentoExcluidoNaoDeixaLinhasPenduradas) {
  for (const TTipo& t : cTipos) {
    SCOPED_TRACE(t.Cabecalho);
    for (int e : {1, 2}) {
      Importa(t, e, 500, Variant(), {100, 50});
      SalvaEmLinha(t, e, 500, 100000 * e);
    }
    auto* M = TDAOFactory::Create(FDono.get(), "dmYKEmpresaCadastro", "tbExclusao", t.Cabecalho, 0, tpTable, "");
    M->CommandText(std::string("select * from ") + t.Cabecalho + " where BDCODEMP = 1 and BDCHAVE = 500");
    ASSERT_EQ(M->RecordCount(), 1);
    M->Delete();
    EXPECT_EQ(Inteiro(std::string("SELECT COUNT(*) FROM ") + t.Cabecalho + " WHERE BDCODEMP = 1"), 0);
    if (t.Itens) {
      EXPECT_EQ(Inteiro(std::string("SELECT COUNT(*) FROM ") + t.Itens + " WHERE BDCODEMP = 1"), 0);
    }
    for (const char* x : {t.Vinculo, t.Rateio, t.VinculoRateio})
      EXPECT_EQ(Inteiro(std::string("SELECT COUNT(*) FROM ") + x + " WHERE BDCODEMP = 1"), 0) << x;
    EXPECT_EQ(Inteiro("SELECT COUNT(*) FROM QNAB_EMPRESAS_TLAN WHERE BDCODEMP = 1"), 0);
    EXPECT_EQ(Inteiro("SELECT COUNT(*) FROM QNAB_EMPRESAS_TLAN WHERE BDCODEMP = 2"), t.Itens ? 4 : 2);
    const auto wOrfaos = teste::OrfaosDocumentos(FBanco.Conexao());
    EXPECT_TRUE(wOrfaos.empty()) << teste::DescreveOrfaos(wOrfaos);
    EXPECT_TRUE(teste::LivrosConferem(FBanco.Conexao()));
    EXPECT_TRUE(teste::VinculosTemDono(FBanco.Conexao()));
    for (const char* x : {"QNAB_EMPRESAS_TLAN", "TOL_UPDATE_CONTA", t.Vinculo, t.VinculoRateio, t.Rateio})
      Exec(std::string("DELETE FROM ") + x);
  }
}

}  // namespace reimportacaodocumentos_test
