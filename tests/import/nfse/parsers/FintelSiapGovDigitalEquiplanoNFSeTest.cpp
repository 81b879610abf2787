// The Fintel ISS, Siap, GovDigital and Equiplano readers over fixtures written as their files come:
// items summed or kept one per record, withholdings, cancelled notes, the file checks that take
// other companies' files out, a note met again in another file.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "NFSeLeituraTeste.h"
#include "import/nfse/parsers/uObjNFSeImport_DocumentosProprios.h"
#include "platform/rtl/StrUtils.h"

using namespace escrita;
using namespace escrita::teste;

namespace FintelSiapGovDigitalEquiplanoNFSeTest_ {

Currency C(const char* v) { return Currency::Parse(v); }

bool Contem(const std::vector<std::string>& prLinhas, const std::string& prTrecho) {
  for (const auto& l : prLinhas)
    if (l.find(prTrecho) != std::string::npos) return true;
  return false;
}

const TNF_SERV& Chave(const TLeituraNFSe& r, const std::string& prChave) {
  for (int i = 0; i < r.Notas.Count(); ++i)
    if (r.Notas.Chave(i) == prChave) return r.Notas.Item(i);
  throw std::runtime_error("chave " + prChave + " não lida");
}

// ---- Fintel ISS

TEST(FintelISSNFSe, ItemsSummedTakerByNameANoteMetAgainAndTwoProvidersOfOneNumber) {
  TLeituraNFSe r;
  LeNFSe(r, "TObjNFSeImport_FintelISS",
         {ArquivoNFSe("fintel", "emitida.xml"), ArquivoNFSe("fintel", "repetida.xml"), ArquivoNFSe("fintel", "tomada.xml")});
  for (const auto& m : r.Incons) ADD_FAILURE() << m;
  ASSERT_EQ(r.Notas.Count(), 3);
  // Note 7 of the company, read in two files: its values once.
  const TNF_SERV& a = Chave(r, "7_11222333000181");
  EXPECT_EQ(a.wVlrContabil, C("150"));
  EXPECT_EQ(a.wVlrDeducoes, C("10"));
  EXPECT_EQ(a.wBaseISSQN, C("140"));
  EXPECT_EQ(a.wValorISSQN, C("7.5"));
  EXPECT_EQ(a.wVlrISSRet, C("7.5"));
  EXPECT_EQ(a.wValorIRRF, C("2.25"));
  EXPECT_EQ(a.wAliqISSQN, C("5"));
  EXPECT_EQ(a.wCodAtvSer, "1.07");
  EXPECT_EQ(a.wDtEmissao, "20240305");
  EXPECT_EQ(a.wTipoLancSP, "E");
  EXPECT_EQ(a.wSitucaoSped, "00");
  EXPECT_EQ(a.wCodCidNota, "4205407");
  EXPECT_EQ(r.Pessoas.Busca(cCNPJOutroNFSe)->bdFONE, "4833334444");
  // Note 7 of another provider, taken by the company, is another note.
  const TNF_SERV& b = Chave(r, "7_12345678000195");
  EXPECT_EQ(b.wTipoLancSP, "R");
  EXPECT_EQ(b.wIdCliente, cCNPJEmpresaNFSe);
  EXPECT_EQ(b.wVlrContabil, C("100"));
  // A taker known by its name only: its first 20 characters, a person of kind 2.
  const TNF_SERV& c = Chave(r, "9_11222333000181");
  EXPECT_EQ(c.wIdCliente, "Consumidor Final de ");
  EXPECT_EQ(c.wSitucaoSped, "02");
  EXPECT_EQ(c.wCodCidNota, "4205407");
  ASSERT_NE(r.Pessoas.Busca("Consumidor Final de "), nullptr);
  EXPECT_EQ(r.Pessoas.Busca("Consumidor Final de ")->bdTIPOPESSOA, 2);
}

TEST(FintelISSNFSe, FileCheckRefusesTheListWhenOneFileNamesAnotherCompany) {
  TLeituraNFSe r;
  LeNFSe(r, "TObjNFSeImport_FintelISS", {ArquivoNFSe("fintel", "emitida.xml"), ArquivoNFSe("fintel", "outra.xml")});
  EXPECT_EQ(r.Notas.Count(), 0);
  EXPECT_TRUE(Contem(r.Incons, "outra.xml' não pertence a esta empresa!"));
  EXPECT_FALSE(Contem(r.Incons, "emitida.xml"));
}

// ---- Siap

TEST(SiapNFSe, CentsStateOfTheCityCancelledAlwaysClearedAndForeignFilesTakenOut) {
  TLeituraNFSe r;
  LeNFSe(r, "TObjNFSeImport_Siap", {ArquivoNFSe("siap", "emitida.xml"), ArquivoNFSe("siap", "outra.xml")},
         cCNPJEmpresaNFSe, [](TObjNFSeImport& o) { o.FExibirMensagens = false; });
  // The foreign file left the list though the first one matched.
  ASSERT_EQ(r.Arquivos.size(), 1u);
  EXPECT_TRUE(Contem(r.Incons, "outra.xml' não pertence a esta empresa!"));
  ASSERT_EQ(r.Notas.Count(), 3);
  const TNF_SERV& a = r.Nota("31");
  EXPECT_EQ(a.wVlrContabil, C("1500"));
  EXPECT_EQ(a.wBaseISSQN, C("1500"));
  EXPECT_EQ(a.wValorISSQN, C("75"));
  EXPECT_EQ(a.wVlrISSRet, C("75"));
  EXPECT_EQ(a.wValorIRRF, C("22.5"));
  EXPECT_EQ(a.wVlrOutras, C("1"));
  EXPECT_EQ(a.wVlrDescontoTotal, C("10"));
  EXPECT_EQ(a.wAliqISSQN, C("5"));
  EXPECT_EQ(a.wUFNota, "PR");
  EXPECT_EQ(a.wDtEmissao, "20240305");
  EXPECT_EQ(a.wDtExecucaoServ, "20240304");
  EXPECT_EQ(a.wIdCliente, cCNPJOutroNFSe);
  EXPECT_EQ(a.wFornecedor, cCNPJEmpresaNFSe);
  EXPECT_EQ(a.wCodAtvUnico, "01.07");
  EXPECT_EQ(a.wTipoLancSP, "E");
  const TCLIENTES_FORNECEDORES* p = r.Pessoas.Busca(cCNPJOutroNFSe);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->bdAPELIDO, "Tomador Servicos Ltd");
  EXPECT_EQ(p->bdCEP, "80020000");
  EXPECT_EQ(p->bdENDERECO, "Rua XV, 100");
  EXPECT_EQ(p->bdUF, "PR");
  // Cancelled without the zeroing option: cleared; the next note reads normally.
  EXPECT_EQ(r.Nota("32").wSitTrib, "C");
  EXPECT_EQ(r.Nota("32").wVlrContabil, Currency());
  EXPECT_EQ(r.Nota("33").wVlrContabil, C("200"));
}

TEST(SiapNFSe, TakenFilesByMunicipalRegistration) {
  struct TCaso {
    const char* Arquivo;
    bool Notas;
  } const cCasos[] = {{"tomada.xml", true}, {"tomada-im-zeros.xml", false}};
  for (const TCaso& c : cCasos) {
    SCOPED_TRACE(c.Arquivo);
    TLeituraNFSe r;
    LeNFSe(r, "TObjNFSeImport_Siap", {ArquivoNFSe("siap", c.Arquivo)}, cCNPJEmpresaNFSe, [](TObjNFSeImport& o) {
      o.FExibirMensagens = false;
      dynamic_cast<TObjNFSeImport_Siap&>(o).SetInscMun("123");
    });
    // 000123 passes the file check (as a number) and its notes are skipped (as a text).
    EXPECT_EQ(r.Arquivos.size(), 1u);
    EXPECT_EQ(r.Notas.Count(), c.Notas ? 1 : 0);
    EXPECT_EQ(Contem(r.Incons, "Inscrição municipal do arquivo: \"000123\""), !c.Notas);
    if (c.Notas) {
      const TNF_SERV& n = r.Nota("41");
      EXPECT_EQ(n.wTipoLancSP, "R");
      EXPECT_EQ(n.wFornecedor, cCNPJOutroNFSe);
      EXPECT_EQ(n.wIdCliente, cCNPJEmpresaNFSe);
      EXPECT_EQ(r.Pessoas.Busca(cCNPJOutroNFSe)->bdNOME, "Fornecedor de Curitiba");
      EXPECT_TRUE(r.Pessoas.Busca(cCNPJOutroNFSe)->bdEHFORNECEDOR);
    }
  }
  // Another registration: the file leaves the list.
  TLeituraNFSe o;
  LeNFSe(o, "TObjNFSeImport_Siap", {ArquivoNFSe("siap", "tomada.xml")}, cCNPJEmpresaNFSe, [](TObjNFSeImport& p) {
    p.FExibirMensagens = false;
    dynamic_cast<TObjNFSeImport_Siap&>(p).SetInscMun("777");
  });
  EXPECT_TRUE(o.Arquivos.empty());
  EXPECT_TRUE(Contem(o.Incons, "Inscrição municipal da empresa selecionada: '777'."));
}

// ---- GovDigital

TEST(GovDigitalNFSe, RateDeductionsDuplicateByProviderRefusedNoteAndOtherRoot) {
  TLeituraNFSe r;
  LeNFSe(r, "TObjNFSEImport_GovDigital",
         {ArquivoNFSe("govdigital", "leitor.xml"), ArquivoNFSe("govdigital", "outro-sistema.xml")}, cCNPJEmpresaNFSe,
         [](TObjNFSeImport& o) {
           o.FPercIR = C("1.5");
           o.FDescontoVlrContabil = true;
         });
  // Notes 10 (issued), 10 of another provider (taken) and 12; 11 refused; the other system's file gives none.
  ASSERT_EQ(r.Notas.Count(), 3);
  const TNF_SERV& a = Chave(r, "10_11222333000181");
  EXPECT_EQ(a.wAliqISSQN, C("5"));
  EXPECT_EQ(a.wValorIRRF, C("15"));
  EXPECT_EQ(a.wBaseIRRF, C("1000"));
  EXPECT_EQ(a.wVlrINSS, C("11"));
  EXPECT_EQ(a.wVlrDesconto, C("55"));
  EXPECT_EQ(a.wVlrContabil, C("950"));
  EXPECT_EQ(a.wVlrISSRet, C("50"));
  EXPECT_EQ(a.wTipoLancSP, "E");
  EXPECT_EQ(a.wIdCliente, cCNPJOutroNFSe);
  EXPECT_EQ(a.wUFNota, "PR");
  EXPECT_EQ(a.wCodAtvSer, "0107");
  EXPECT_EQ(r.Pessoas.Busca(cCNPJOutroNFSe)->bdNOME, "Tomador Servicos Ltda");
  EXPECT_TRUE(r.Pessoas.Busca(cCNPJOutroNFSe)->bdEHCLIENTE);
  EXPECT_TRUE(r.Pessoas.Busca(cCNPJOutroNFSe)->bdEHFORNECEDOR);
  EXPECT_EQ(Chave(r, "10_12345678000195").wTipoLancSP, "R");
  EXPECT_EQ(Chave(r, "12_11222333000181").wObservacao, "NFS-e Cancelada");
  EXPECT_EQ(Chave(r, "12_11222333000181").wSitucaoSped, "02");
  EXPECT_TRUE(Contem(r.Incons, "Nota de número 10 está duplicada no(s) arquivo(s)!"));
  EXPECT_TRUE(Contem(r.Incons, "nota 11 não importada"));
  // A file that does not name the company leaves the list.
  TLeituraNFSe o;
  LeNFSe(o, "TObjNFSEImport_GovDigital", {ArquivoNFSe("govdigital", "leitor.xml")}, "44555666000181");
  EXPECT_TRUE(o.Arquivos.empty());
  EXPECT_TRUE(Contem(o.Incons, "não pertence a empresa selecionada!"));
}

// ---- Equiplano

// Two suppliers' note 10 are two notes, each with its own values; the same file read twice in the run
// gives each note once, not its amounts doubled.
TEST(EquiplanoNFSe, TwoSuppliersNotesOfOneNumberAndANoteReadAgain) {
  TLeituraNFSe r;
  LeNFSe(r, "TObjNFSeImport_Equiplano",
         {ArquivoNFSe("equiplano", "dois-fornecedores.xml"), ArquivoNFSe("equiplano", "dois-fornecedores.xml")});
  for (const auto& m : r.Incons) ADD_FAILURE() << m;
  ASSERT_EQ(r.Notas.Count(), 2);
  const TNF_SERV& a = Chave(r, "12345678000195_10-17-0");
  const TNF_SERV& b = Chave(r, "45997418000153_10-17-0");
  EXPECT_EQ(a.wFornecedor, "12345678000195");
  EXPECT_EQ(a.wVlrContabil, C("1000"));
  EXPECT_EQ(a.wValorIRRF, C("15"));
  EXPECT_EQ(a.wValorISSQN, C("20"));
  EXPECT_EQ(b.wFornecedor, "45997418000153");
  EXPECT_EQ(b.wVlrContabil, C("300"));
  EXPECT_EQ(b.wValorIRRF, Currency());
  EXPECT_EQ(b.wValorISSQN, C("6"));
}


TEST(EquiplanoNFSe, ARecordPerItemTheNotesIssAndWithholdingsOnTheFirstCityCheckDigit) {
  TLeituraNFSe r;
  LeNFSe(r, "TObjNFSeImport_Equiplano", {ArquivoNFSe("equiplano", "emitida.xml")});
  for (const auto& m : r.Incons) ADD_FAILURE() << m;
  ASSERT_EQ(r.Notas.Count(), 3);
  const TNF_SERV& a = Chave(r, std::string(cCNPJEmpresaNFSe) + "_1-01-0");
  const TNF_SERV& b = Chave(r, std::string(cCNPJEmpresaNFSe) + "_1-02-1");
  EXPECT_EQ(a.wNrDocInicial, "1");
  EXPECT_EQ(b.wNrDocInicial, "1");
  EXPECT_EQ(a.wVlrContabil, C("100"));  // "10000" without a point: hundredths
  EXPECT_EQ(b.wVlrContabil, C("50"));
  EXPECT_EQ(b.wBaseISSQN, C("40"));
  EXPECT_EQ(b.wVlrOutras, C("10"));
  // Each service at its own rate; its ISS its base at that rate (40,00 at 3 %), the first service
  // the rest of the note's 3,20, withheld as the note says.
  EXPECT_EQ(a.wAliqISSQN, C("2"));
  EXPECT_EQ(b.wAliqISSQN, C("3"));
  EXPECT_EQ(a.wValorISSQN, C("2"));
  EXPECT_EQ(a.wVlrISSRet, C("2"));
  EXPECT_EQ(b.wValorISSQN, C("1.2"));
  EXPECT_EQ(b.wVlrISSRet, C("1.2"));
  EXPECT_EQ(a.wValorIRRF, C("1.5"));
  EXPECT_EQ(a.wVlrINSS, C("11"));
  // The note's withholdings are not repeated on its second record.
  EXPECT_EQ(b.wValorIRRF, Currency());
  EXPECT_EQ(b.wVlrINSS, Currency());
  EXPECT_EQ(a.wCodAtvUnico, "01.01");
  EXPECT_EQ(a.wDtEmissao, "20240305");
  // The service is of the provider's city (the company's, which the reader is not given here), not
  // of the taker's.
  EXPECT_EQ(a.wCodCidNota, "");
  EXPECT_EQ(r.Pessoas.Busca(cCNPJOutroNFSe)->bdCODCID, "4314902");
  EXPECT_EQ(r.Pessoas.Busca(cCNPJOutroNFSe)->bdENDERECO, "Rua A,10");
  // Cancelled, foreign, an empty city; another company's note adds nothing.
  const TNF_SERV& c = Chave(r, std::string(cCNPJEmpresaNFSe) + "_2-01-0");
  EXPECT_EQ(c.wSitucaoSped, "02");
  EXPECT_EQ(c.wVlrContabil, C("80"));
  EXPECT_EQ(c.wUFNota, "EX");  // a service exported
  EXPECT_EQ(r.Pessoas.Busca("52998224725")->bdTIPOPESSOA, 2);
  EXPECT_EQ(r.Pessoas.Busca("52998224725")->bdCODCID, "0");
  EXPECT_EQ(r.Pessoas.Busca("52998224000100"), nullptr);

  TLeituraNFSe z;
  LeNFSe(z, "TObjNFSeImport_Equiplano", {ArquivoNFSe("equiplano", "emitida.xml")}, cCNPJEmpresaNFSe,
         [](TObjNFSeImport& o) { o.FZerarCanc = true; });
  EXPECT_EQ(Chave(z, std::string(cCNPJEmpresaNFSe) + "_2-01-0").wVlrContabil, Currency());
  EXPECT_EQ(Chave(z, std::string(cCNPJEmpresaNFSe) + "_1-01-0").wVlrContabil, C("100"));
}

}  // namespace FintelSiapGovDigitalEquiplanoNFSeTest_
