// The EL, Awatar, Sete Lagoas and Tecnos readers over fixtures written as their files come: notes
// issued and taken, the service-type selector, amounts in cents, cancelled notes, a default client.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "NFSeLeituraTeste.h"
#include "import/nfse/parsers/uObjNFSeImport_DocumentosProprios.h"
#include "platform/rtl/StrUtils.h"

using namespace escrita;
using namespace escrita::teste;

namespace ElAwatarSeteLagoasTecnosNFSeTest_ {

Currency C(const char* v) { return Currency::Parse(v); }

bool Contem(const std::vector<std::string>& prLinhas, const std::string& prTrecho) {
  for (const auto& l : prLinhas)
    if (l.find(prTrecho) != std::string::npos) return true;
  return false;
}

// ---- EL

TEST(ELNFSe, ServiceTypeThroughTheBaseExtractionShortenedNumberAndCancelledZeroed) {
  struct TCaso {
    int Tipo;
    std::vector<std::string> Numeros;
  } const cCasos[] = {{0, {"202400100", "101", "102"}}, {1, {"202400100", "102"}}, {2, {"101"}}};
  for (const TCaso& c : cCasos) {
    SCOPED_TRACE(c.Tipo);
    TLeituraNFSe r;
    LeNFSe(r, "TObjNFSeImport_EL", {ArquivoNFSe("el", "emitida.xml")}, cCNPJEmpresaNFSe,
           [&](TObjNFSeImport& o) { o.FTipoServico = c.Tipo; });
    ASSERT_EQ(r.Notas.Count(), static_cast<int>(c.Numeros.size()));
    for (const std::string& n : c.Numeros) EXPECT_NO_THROW(r.Nota(n)) << n;
  }
  TLeituraNFSe r;
  LeNFSe(r, "TObjNFSeImport_EL", {ArquivoNFSe("el", "emitida.xml")});
  const TNF_SERV& a = r.Nota("202400100");
  EXPECT_EQ(a.wTipoLancSP, "E");
  EXPECT_EQ(a.wIdCliente, cCNPJOutroNFSe);
  EXPECT_EQ(a.wAliqISSQN, C("5"));
  EXPECT_EQ(a.wBaseISSQN, C("1000"));
  EXPECT_EQ(a.wVlrISSRet, C("50"));
  EXPECT_EQ(a.wUFNota, "ES");
  EXPECT_EQ(a.wCodCidNota, "3205309");
  EXPECT_EQ(a.wDtEmissao, "20240305");
  const TNF_SERV& b = r.Nota("101");
  EXPECT_EQ(b.wTipoLancSP, "R");
  EXPECT_EQ(b.wFornecedor, cCNPJOutroNFSe);
  EXPECT_EQ(b.wIdCliente, cCNPJEmpresaNFSe);
  EXPECT_EQ(r.Nota("102").wSitucaoSped, "02");
  EXPECT_EQ(r.Nota("102").wVlrContabil, Currency());
  // The person of its first note stays; indicator 2 is a natural person.
  const TCLIENTES_FORNECEDORES* p = r.Pessoas.Busca(cCNPJOutroNFSe);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->bdNOME, "Tomador Servicos Ltda Vitoria");
  EXPECT_EQ(p->bdTIPOPESSOA, 1);
  EXPECT_EQ(p->bdENDERECO, "Rua Sete 7");
  TLeituraNFSe m;
  LeNFSe(m, "TObjNFSeImport_EL", {ArquivoNFSe("el", "emitida.xml")}, cCNPJEmpresaNFSe,
         [](TObjNFSeImport& o) { o.SetManterNRDocOriginal(true); });
  EXPECT_NO_THROW(m.Nota("202400000000100"));
}

// ---- Awatar

TEST(AwatarNFSe, CentsWithheldIssDefaultClientDirectionsAndAnotherExport) {
  TLeituraNFSe r;
  LeNFSe(r, "TObjNFSeImport_Awatar", {ArquivoNFSe("awatar", "emitida.xml"), ArquivoNFSe("awatar", "outro.xml")},
         cCNPJEmpresaNFSe, [](TObjNFSeImport& o) {
           auto& a = dynamic_cast<TObjNFSeImport_Awatar&>(o);
           a.CnpjCli = "99999999000191";
           a.UfCli = "MG";
           a.CodCidCli = "3106200";
         });
  for (const auto& m : r.Incons) ADD_FAILURE() << m;
  ASSERT_EQ(r.Notas.Count(), 3);
  const TNF_SERV& a = r.Nota("900");
  EXPECT_EQ(a.wVlrContabil, C("1500"));
  EXPECT_EQ(a.wBaseISSQN, C("1000"));
  EXPECT_EQ(a.wVlrOutras, C("500"));
  EXPECT_EQ(a.wValorISSQN, C("30"));
  EXPECT_EQ(a.wVlrISSRet, C("30"));
  EXPECT_EQ(a.wValorIRRF, C("15"));
  EXPECT_EQ(a.wIdCliente, cCNPJOutroNFSe);
  EXPECT_EQ(a.wUFNota, "MG");
  EXPECT_EQ(a.wInscEstadual, "0620001");
  // A taker of zeros: no person, the default client.
  const TNF_SERV& b = r.Nota("901");
  EXPECT_EQ(b.wIdCliente, "99999999000191");
  EXPECT_EQ(b.wCodCidNota, "3106200");
  EXPECT_EQ(b.wSitucaoSped, "02");
  EXPECT_EQ(r.Pessoas.Busca("00000000000000"), nullptr);
  EXPECT_EQ(r.Nota("902").wTipoLancSP, "R");
  EXPECT_TRUE(r.Pessoas.Busca(cCNPJOutroNFSe)->bdEHCLIENTE);

  TLeituraNFSe e;
  LeNFSe(e, "TObjNFSeImport_Awatar", {ArquivoNFSe("awatar", "emitida.xml")}, cCNPJEmpresaNFSe,
         [](TObjNFSeImport& o) { o.FTipoServico = 1; });
  EXPECT_EQ(e.Notas.Count(), 2);
  // Without its export element a file gives nothing and no error.
  TLeituraNFSe v;
  LeNFSe(v, "TObjNFSeImport_Awatar", {ArquivoNFSe("awatar", "outro.xml")});
  EXPECT_EQ(v.Notas.Count(), 0);
  EXPECT_FALSE(Contem(v.Incons, "Ocorreu erro"));
}

// ---- Sete Lagoas and Tecnos

TEST(SeteLagoasNFSe, EveryNoteOfTheExportIssuedTheCancelledOneCleared) {
  TLeituraNFSe r;
  LeNFSe(r, "TObjNFSEImport_SeteLagoas", {ArquivoNFSe("setelagoas", "emitida.xml")});
  ASSERT_EQ(r.Notas.Count(), 2);
  const TNF_SERV& a = r.Nota("3001");
  EXPECT_EQ(a.wTipoLancSP, "E");
  EXPECT_EQ(a.wFornecedor, cCNPJEmpresaNFSe);
  EXPECT_EQ(a.wIdCliente, cCNPJOutroNFSe);
  EXPECT_EQ(a.wDtEmissao, "20240305");
  EXPECT_EQ(a.wVlrISSRet, C("30"));
  EXPECT_EQ(a.wCodServ, "0107");
  EXPECT_EQ(a.wBaseISSQN, C("1000"));
  EXPECT_EQ(a.wUFNota, "MG");
  EXPECT_EQ(a.wSitucaoSped, "00");
  // "Cancelada" is cleared though zeroing is off; it had no service code element.
  const TNF_SERV& b = r.Nota("3002");
  EXPECT_EQ(b.wSitucaoSped, "02");
  EXPECT_EQ(b.wVlrContabil, Currency());
  EXPECT_EQ(b.wCodServ, "");
  EXPECT_EQ(r.Pessoas.Busca(cCNPJOutroNFSe)->bdENDERECO, "Rua A,1");
}

TEST(TecnosNFSe, WithoutItsRpsBlockANoteIsSkippedAndTheTakerKeepsItsLatestData) {
  TLeituraNFSe r;
  LeNFSe(r, "TObjNFSEImport_Tecnos", {ArquivoNFSe("tecnos", "emitida.xml"), ArquivoNFSe("infisc", "quebrado.xml")});
  ASSERT_EQ(r.Notas.Count(), 2);
  EXPECT_TRUE(Contem(r.Incons, "Ocorreu erro"));
  const TNF_SERV& a = r.Nota("61");
  EXPECT_EQ(a.wIdCliente, "12.345.678/0001-95");
  EXPECT_EQ(a.wFornecedor, cCNPJEmpresaNFSe);
  EXPECT_EQ(a.wVlrISSRet, C("20"));
  EXPECT_EQ(a.wDtEmissao, "20240305");
  EXPECT_EQ(a.wDtExecucaoServ, "20240304");
  EXPECT_EQ(a.wSerie, "T1");
  EXPECT_EQ(a.wSitucaoSped, "00");
  EXPECT_EQ(r.Nota("62").wSitucaoSped, "02");
  EXPECT_EQ(r.Nota("62").wVlrContabil, C("300"));
  const TCLIENTES_FORNECEDORES* p = r.Pessoas.Busca(cCNPJOutroNFSe);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->bdNOME, "Tomador Nome Novo");
  EXPECT_EQ(p->bdUF, "RJ");
  EXPECT_EQ(r.Pessoas.Busca("98765432000198"), nullptr);
}

}  // namespace ElAwatarSeteLagoasTecnosNFSeTest_
