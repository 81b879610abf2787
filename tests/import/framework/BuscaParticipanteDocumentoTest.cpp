// The participant an import finds by a document it read, in a registry whose documents were typed
// in every usual way (with punctuation, digits only, spaced, with an odd sign, a short name, a
// registration row of a reference that changed the document): the import record's look-up and the
// service writer's procedure answer the same participants as a comparison of every row's digits.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/uTERCEIROMGR.h"
#include "import/framework/uParticipantesRegistroImportacao.h"
#include "platform/kvt/dao/Conexao.h"
#include "support/BancoTeste.h"

using namespace escrita;

namespace BuscaParticipanteDocumentoTest_ {

class BuscaParticipanteDocumento : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);

  void Guarda(int prCodigo, const std::string& prDoc, const std::string& prApelido = "") {
    auto* t = TTERCEIROMGR::CreateMgr(FDono.get(), true);
    t->CommandText("select * from TTERCEIRO where 1 = 0");
    t->Append();
    t->FN("BDCODTER").SetAsInteger(prCodigo);
    t->FN("BDNOMETER").SetAsString("Participante " + std::to_string(prCodigo));
    t->FN("BDCGCTER").SetAsString(prDoc);
    if (!prApelido.empty()) t->FN("BDAPELIDOTER").SetAsString(prApelido);
    t->Post();
  }

  void SetUp() override {
    Guarda(601, "12.345.678/0001-90");
    Guarda(602, "98765432000110");
    Guarda(603, "11 222 333 0001 81");
    Guarda(604, "33,444,555/0001-81");  // an odd sign typed in
    Guarda(605, "55.666.777/0001-00", "FORN605");
    Guarda(606, "66.000.000/0001-00");
    Guarda(607, "ab-1234/x");  // a foreign party's document
    // From 01/2024 participant 606 is registered under another document.
    FBanco.Conexao().ExecSQL("insert into TTERCEIRO_REF (BDCODTER, BDREFEMP, BDNOMETER, BDCGCTER) values (606, 202401,"
                             " 'Participante 606 novo', '77.888.999/0001-00')");
    // Many other participants, as an office's registry holds.
    FBanco.Conexao().ExecSQL(
        "EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < 300) DO BEGIN INSERT INTO TTERCEIRO (BDCODTER,"
        " BDNOMETER, BDCGCTER) VALUES (700 + :I, 'Outro', LPAD(CAST(:I AS VARCHAR(14)), 14, '1')); I = I + 1; END END");
    FBanco.Conexao().ValorSQL("select rdb$set_context('USER_SESSION', 'W_ANOMES', '202403') from rdb$database");
  }

  int PelaProcedure(const std::string& prDoc) {
    const auto l = FBanco.Conexao().ConsultaSQL("select BDCODTER from SP_CONSULTA_TERCEIRO(NULL, 202403, '" + prDoc + "')");
    return l.empty() ? 0 : static_cast<int>(l.front()[0].AsInt64Def());
  }
};

TEST_F(BuscaParticipanteDocumento, EveryWayADocumentWasTypedIsFoundByBothLookUps) {
  struct TCaso {
    const char* Lido;  // as the file gives it
    int Registro;      // the import record's look-up (0: none)
    int Procedure;     // the service writer's procedure, by the digits (0: none)
  };
  const TCaso cCasos[] = {
      {"12345678000190", 601, 601},
      {"12.345.678/0001-90", 601, 601},
      {"98.765.432/0001-10", 602, 602},
      {"11222333000181", 603, 603},
      {"33444555000181", 0, 604},  // the odd sign: the procedure compares sign by sign, the record only
                                   // without the usual punctuation
      {"FORN605", 605, 0},           // a short name: the record's look-up only
      {"55666777000100", 605, 605},
      {"77888999000100", 606, 0},    // the document of the reference (the procedure reads the registration)
      {"66000000000100", 0, 606},    // the old document: no longer 606's at 03/2024 for the record
      {"ab1234x", 0, 607},  // the record compares digits only: letters are not digits
      {"99999999000199", 0, 0},
  };
  for (const TCaso& c : cCasos) {
    SCOPED_TRACE(c.Lido);
    TBuscaParticipanteRegistro b;
    const TParticipanteRegistroImportacao* p = b.Procura(FBanco.Conexao(), 0, c.Lido);
    EXPECT_EQ(p ? p->Codigo : 0, c.Registro);
    EXPECT_EQ(PelaProcedure(c.Lido), c.Procedure);
  }
  // By code, whatever the documents.
  TBuscaParticipanteRegistro b;
  const TParticipanteRegistroImportacao* p = b.Procura(FBanco.Conexao(), 606, "");
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->CNPJ, "77.888.999/0001-00");
}

}  // namespace BuscaParticipanteDocumentoTest_
