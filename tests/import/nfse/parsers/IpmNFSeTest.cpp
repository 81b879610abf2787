// The IPM layout: XML notes (a record per service item and per installment, discount shares,
// cancellation, the taken side) and the TXT records 10, 20 and 30 in their short and long columns.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "NFSeLeituraTeste.h"
#include "import/nfse/parsers/uObjNFSeImport_IPM.h"
#include "platform/rtl/Encoding.h"
#include "platform/rtl/StrUtils.h"

namespace escrita::teste {
namespace IpmNFSeTest_ {

namespace fs = std::filesystem;

const char* const cClasse = "TObjNFSEImport_IPM";

int ContaTrecho(const std::vector<std::string>& prLinhas, const std::string& prTrecho) {
  int n = 0;
  for (const std::string& l : prLinhas) n += l.find(prTrecho) != std::string::npos;
  return n;
}

const TNF_SERV& Registro(const TLeituraNFSe& r, int prChave) {
  const TNF_SERV* n = const_cast<TListaNotasNFSe&>(r.Notas).Busca(PadLeft(std::to_string(prChave), 10, '0'));
  if (!n) throw std::runtime_error("registro " + std::to_string(prChave) + " não lido");
  return *n;
}

std::vector<std::string> Numeros(const TLeituraNFSe& r) {
  std::vector<std::string> w;
  for (int i = 0; i < r.Notas.Count(); ++i) w.push_back(r.Notas.Item(i).wNrDocInicial);
  return w;
}

class PastaIpm : public ::testing::Test {
protected:
  void SetUp() override {
    char wModelo[] = "/tmp/ipmnfseXXXXXX";
    FPasta = mkdtemp(wModelo);
  }
  void TearDown() override { fs::remove_all(FPasta); }
  std::string Copia(const std::string& prFixture, const std::string& prNome) {
    const fs::path d = FPasta / prNome;
    fs::copy_file(ArquivoNFSe("ipm", prFixture), d);
    return d.string();
  }
  std::string Grava(const std::string& prNome, const std::string& prTexto) {
    const fs::path d = FPasta / prNome;
    std::ofstream(d, std::ios::binary) << prTexto;
    return d.string();
  }
  fs::path FPasta;
};

// ---- XML notes

TEST(IpmNFSe, XmlNotesGiveARecordPerItemAndPerInstallment) {
  TLeituraNFSe r;
  LeNFSe(r, cClasse, {ArquivoNFSe("ipm", "notas.xml")});
  // Note 103 is another company's, left out alone (the file's other notes are the company's); the
  // second 102 repeats the first.
  EXPECT_EQ(Numeros(r), (std::vector<std::string>{"101", "101", "101", "101", "102", "104", "105", "106", "201"}));
  EXPECT_EQ(r.Incons, std::vector<std::string>{});

  // Two items of a 1,000 note with a 100 discount: each its value, its share of the discount and
  // its base; the note's withholdings on the first record only.
  const TNF_SERV& a = Registro(r, 1);
  const TNF_SERV& b = Registro(r, 2);
  EXPECT_EQ(a.wVlrContabil, Currency(600));
  EXPECT_EQ(b.wVlrContabil, Currency(400));
  EXPECT_EQ(a.wVlrDescontoTotal, Currency(60));
  EXPECT_EQ(b.wVlrDescontoTotal, Currency(40));
  EXPECT_EQ(a.wBaseISSQN, Currency(540));
  EXPECT_EQ(b.wBaseISSQN, Currency(360));
  EXPECT_EQ(a.wAliqISSQN, Currency(2));
  EXPECT_EQ(b.wAliqISSQN, Currency(3));
  EXPECT_EQ(a.wValorISSQN, Currency(10.8));
  EXPECT_EQ(b.wValorISSQN, Currency(10.8));
  EXPECT_EQ(a.wVlrOutras, Currency(60));
  EXPECT_EQ(a.wReducISSQN, Currency(10));
  EXPECT_EQ(a.wValorIRRF, Currency(15));
  EXPECT_EQ(a.wVlrPISRet, Currency(6.5));
  EXPECT_EQ(a.wVlrCofinsRet, Currency(30));
  EXPECT_EQ(a.wVlrCSLLRet, Currency(10));
  for (const Currency v : {b.wValorIRRF, b.wVlrPISRet, b.wVlrCofinsRet, b.wVlrCSLLRet, b.wVlrINSS}) EXPECT_TRUE(v.IsZero());
  EXPECT_TRUE(a.wVlrISSRet.IsZero());
  EXPECT_EQ(b.wVlrISSRet, Currency(12));
  EXPECT_TRUE(r.Parser->GetNotaPorItem());
  EXPECT_EQ(a.wTipoLancSP, "E");
  EXPECT_EQ(a.wIdCliente, "12345678000195");
  EXPECT_EQ(a.wFornecedor, "11222333000181");
  EXPECT_EQ(a.wDtEmissao, "20240305");
  EXPECT_EQ(a.wChaveNFSe, "AUT101XYZ");
  EXPECT_EQ(a.wCodServ, "0107");
  EXPECT_EQ(a.wCFOP, "5.124-999");
  EXPECT_EQ(a.wCondicao, "P");
  EXPECT_EQ(a.wSitucaoSped, "00");
  EXPECT_EQ(a.wSitDocumento, "N");
  EXPECT_EQ(a.wTipoRecolhimento, "P - PRÓPRIO");
  // The installments follow their note.
  const TNF_SERV& p1 = Registro(r, 3);
  const TNF_SERV& p2 = Registro(r, 4);
  EXPECT_EQ(p1.wNumeroParcela, "1");
  EXPECT_EQ(p1.wValorParcela, Currency(500));
  EXPECT_EQ(p1.wDataVencParc, "05/04/2024");
  EXPECT_EQ(p2.wNumeroParcela, "2");
  EXPECT_EQ(p2.wValorParcela, Currency(400));
  EXPECT_TRUE(p1.wVlrContabil.IsZero());

  // One item, 1,000, discount 50: the whole discount, base 950; the taker a person with a CPF.
  const TNF_SERV& c = Registro(r, 5);
  EXPECT_EQ(c.wVlrContabil, Currency(1000));
  EXPECT_EQ(c.wVlrDescontoTotal, Currency(50));
  EXPECT_EQ(c.wBaseISSQN, Currency(950));
  EXPECT_EQ(c.wValorISSQN, Currency(19));
  EXPECT_EQ(c.wCondicao, "-");  // the manager's payment condition, "-1" unless set
  const TCLIENTES_FORNECEDORES* m = r.Pessoas.Busca("52998224725");
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->bdTIPOPESSOA, 1);
  EXPECT_EQ(m->bdIE, "ISENTO");
  EXPECT_EQ(m->bdNOMCID, "Chapecó");
  EXPECT_EQ(m->bdAPELIDO, "Maria da Silva");  // fantasy name "0"
  EXPECT_TRUE(m->bdEHCLIENTE);
  const TCLIENTES_FORNECEDORES* k = r.Pessoas.Busca("12345678000195");
  ASSERT_NE(k, nullptr);
  EXPECT_EQ(k->bdCODCID, "4204202");
  EXPECT_EQ(k->bdFONE, "4933221100");
  EXPECT_EQ(k->bdIE, "254123654");

  // Cancelled by the provider's situation code 3 and by a lower-case "c"; without the zeroing
  // option they keep their values.
  for (int wChave : {6, 7}) {
    const TNF_SERV& x = Registro(r, wChave);
    SCOPED_TRACE(x.wNrDocInicial);
    EXPECT_EQ(x.wSitucaoSped, "02");
    EXPECT_EQ(x.wSITDOCSPED, 2);
    EXPECT_EQ(x.wSitTrib, "C");
    EXPECT_EQ(x.wSitDocumento, "C");
    EXPECT_EQ(x.wTipoNFGISS, "2");
    EXPECT_FALSE(x.wVlrContabil.IsZero());
    EXPECT_FALSE(x.wBaseISSQN.IsZero());
  }
  // Issued by the company to itself: taken, its own supplier; a service elsewhere is withheld there.
  const TNF_SERV& s = Registro(r, 8);
  EXPECT_EQ(s.wTipoLancSP, "R");
  EXPECT_EQ(s.wCFOP, "1.126-999");
  EXPECT_TRUE(r.Pessoas.Busca("11222333000181")->bdEHFORNECEDOR);

  // A taken note: the company is the taker in wIdCliente, the provider in wFornecedor and the person.
  const TNF_SERV& t = Registro(r, 9);
  EXPECT_EQ(t.wTipoLancSP, "IPM_R");
  EXPECT_EQ(t.wIdCliente, "11222333000181");
  EXPECT_EQ(t.wFornecedor, "12345678000195");
  EXPECT_EQ(t.wVlrISSRet, Currency(25));
  EXPECT_EQ(t.wValorIRRF, Currency(7.5));
  EXPECT_EQ(t.wCFOP, "1.126-999");
  EXPECT_TRUE(r.Pessoas.Busca("12345678000195")->bdEHFORNECEDOR);
}

TEST(IpmNFSe, ServiceCodeKeptAsWrittenOrWithItsPointAndTheDateChosen) {
  struct TCaso {
    bool IgualArq;
    const char *Cod0107, *Cod1401, *Cod1401Ponto;
  };
  for (const TCaso& c : {TCaso{true, "107", "1401", "14.01"}, TCaso{false, "1.07", "14.01", "14.01"}}) {
    SCOPED_TRACE(c.IgualArq);
    TLeituraNFSe r;
    LeNFSe(r, cClasse, {ArquivoNFSe("ipm", "notas.xml")}, cCNPJEmpresaNFSe,
           [&](TObjNFSeImport& p) { dynamic_cast<TObjNFSEImport_IPM&>(p).CodSerIgualArq = c.IgualArq; });
    EXPECT_EQ(Registro(r, 1).wCodAtvSer, c.Cod0107);
    EXPECT_EQ(Registro(r, 2).wCodAtvSer, c.Cod1401);
    EXPECT_EQ(Registro(r, 5).wCodAtvSer, c.Cod1401Ponto);
  }
  // The taxable event dates the note when the date setting is 0.
  TLeituraNFSe r;
  LeNFSe(r, cClasse, {ArquivoNFSe("ipm", "emitida.xml")}, cCNPJEmpresaNFSe, [](TObjNFSeImport& p) {
    auto& i = dynamic_cast<TObjNFSEImport_IPM&>(p);
    i.SetTagData("0");
    i.LayoutISS = 1;
  });
  EXPECT_EQ(Registro(r, 1).wDtEmissao, "20240304");
  EXPECT_EQ(Registro(r, 1).wTipoJoinv, "N - NF");
}

TEST_F(PastaIpm, KindOfFileByItsNameAFailingFileToldAndAZeroTotalSharesNothing) {
  // ".txt" in any case is text whatever it holds; any other name is XML.
  const std::string wTexto = Copia("tomada764.txt", "tomada.Txt");
  const std::string wSemExtensao = Copia("tomada.xml", "tomada");
  const std::string wQuebrado = Grava("quebrado.xml", "<notas><nfse><nf>");
  const std::string wZero = Grava(
      "zero.xml",
      "<notas><nfse><nf><numero_nfse>9</numero_nfse><data_nfse>05/03/2024</data_nfse><valor_total>0</valor_total>"
      "<valor_desconto>10,00</valor_desconto></nf><prestador><cpfcnpj>11222333000181</cpfcnpj></prestador>"
      "<tomador><cpfcnpj>12345678000195</cpfcnpj></tomador><itens>"
      "<lista><valor_tributavel>0</valor_tributavel><aliquota_item_lista_servico>2</aliquota_item_lista_servico></lista>"
      "<lista><valor_tributavel>0</valor_tributavel><aliquota_item_lista_servico>2</aliquota_item_lista_servico></lista>"
      "</itens></nfse></notas>");
  const std::string wValorRuim = Grava(
      "valor.xml",
      "<notas><nfse><nf><numero_nfse>8</numero_nfse><valor_total>12x</valor_total></nf>"
      "<prestador><cpfcnpj>11222333000181</cpfcnpj></prestador><tomador><cpfcnpj>12345678000195</cpfcnpj></tomador>"
      "<itens><lista/></itens></nfse></notas>");
  TLeituraNFSe r;
  LeNFSe(r, cClasse, {wQuebrado, wTexto, wValorRuim, wSemExtensao, wZero});
  // XML files first, in their order, then the text files.
  EXPECT_EQ(Numeros(r), (std::vector<std::string>{"201", "9", "9", "3001"}));
  EXPECT_EQ(Registro(r, 4).wTipoLancSP, "R");  // the TXT reader's mark
  EXPECT_EQ(ContaTrecho(r.Incons, "Ocorreu erro"), 1);
  EXPECT_EQ(ContaTrecho(r.Incons, "quebrado.xml"), 1);
  EXPECT_EQ(ContaTrecho(r.Incons, "valor_total: 12x"), 1);
  EXPECT_TRUE(Registro(r, 2).wVlrDescontoTotal.IsZero());
  EXPECT_TRUE(Registro(r, 3).wVlrDescontoTotal.IsZero());
}

TEST(IpmNFSe, RecognisesItsXmlAndTextFiles) {
  auto Texto = [](const char* n) { return LowerCase(DecodeText(ReadFileBytes(ArquivoNFSe("ipm", n)))); };
  auto* p = dynamic_cast<TObjNFSEImport_IPM*>(CriaObjNFSeImport(cClasse, nullptr));
  ASSERT_NE(p, nullptr);
  std::unique_ptr<TObjNFSEImport_IPM> wDono(p);
  for (const char* n : {"notas.xml", "emitida.txt", "tomada.txt", "curto.txt"}) EXPECT_TRUE(p->fReconheceArquivo(Texto(n))) << n;
  EXPECT_FALSE(p->fReconheceArquivo(""));
  EXPECT_FALSE(p->fReconheceArquivo("<nfse><numero_nfse>1</numero_nfse></nfse>"));
  EXPECT_FALSE(p->fReconheceArquivo("10;x;abc\r\n"));
}

TEST(IpmNFSe, XmlFilesOfEachSideCarryBothDocumentsByRole) {
  for (bool wEmitida : {true, false}) {
    SCOPED_TRACE(wEmitida ? "emitida" : "tomada");
    const std::string a = ArquivoNFSe("ipm", wEmitida ? "emitida.xml" : "tomada.xml");
    TLeituraNFSe r;
    LeNFSe(r, cClasse, {a});
    EXPECT_TRUE(r.Incons.empty());
    int wNotas = 0;
    for (int i = 0; i < r.Notas.Count(); ++i) {
      const TNF_SERV& n = r.Notas.Item(i);
      if (!n.wNumeroParcela.empty()) continue;
      ++wNotas;
      EXPECT_EQ(SoNumeros(wEmitida ? n.wFornecedor : n.wIdCliente), cCNPJEmpresaNFSe);
      const std::string wOutro = SoNumeros(wEmitida ? n.wIdCliente : n.wFornecedor);
      EXPECT_EQ(wOutro, cCNPJOutroNFSe);
      EXPECT_EQ(n.wTipoLancSP, wEmitida ? "E" : "IPM_R");
      const TCLIENTES_FORNECEDORES* p = r.Pessoas.Busca(wOutro);
      ASSERT_NE(p, nullptr);
      EXPECT_EQ(wEmitida ? p->bdEHCLIENTE : p->bdEHFORNECEDOR, true);
    }
    EXPECT_EQ(wNotas, wEmitida ? 2 : 1);
    EXPECT_EQ(r.Pessoas.Count(), 1);
    TLeituraNFSe o;
    LeNFSe(o, cClasse, {a}, "44555666000181");
    EXPECT_EQ(o.Notas.Count(), 0);
    EXPECT_EQ(ContaTrecho(o.Incons, "não pertence a esta empresa!"), 1);
  }
}

// ---- TXT records

TEST(IpmNFSe, TextNumberReader) {
  struct TCaso {
    const char* Texto;
    double Valor;
    bool Valido;
  };
  for (const TCaso& c : {TCaso{"1.50", 1.5, true}, TCaso{" 1,50 ", 1.5, true}, TCaso{"  1234.5678", 1234.5678, true},
                         TCaso{"0", 0, true}, TCaso{"", 0, false}, TCaso{"   ", 0, false}, TCaso{"1.234,56", 1234.56, true},
                         TCaso{"10.228,96", 10228.96, true}, TCaso{"-150,00", 0, false}, TCaso{"1.22,96", 0, false},
                         TCaso{"abc", 0, false}}) {
    SCOPED_TRACE(c.Texto);
    if (c.Valido)
      EXPECT_EQ(TObjNFSEImport_IPM::fValor("IRRF", c.Texto), Currency(c.Valor));
    else
      EXPECT_THROW(TObjNFSEImport_IPM::fValor("IRRF", c.Texto), ECampoNFSe);
  }
}

TEST(IpmNFSe, LongRecordsWithTheirServiceLinesAndCounterparts) {
  TLeituraNFSe r;
  LeNFSe(r, cClasse, {ArquivoNFSe("ipm", "emitida.txt"), ArquivoNFSe("ipm", "tomada764.txt")});
  ASSERT_EQ(Numeros(r), (std::vector<std::string>{"2001", "2002", "3001"}));
  EXPECT_TRUE(r.Incons.empty()) << r.Incons.front();
  // Two service lines, 2 % on 500 and 5 % on 300: their bases add, the first rate stays, ISS 10 + 15.
  const TNF_SERV& a = r.Nota("2001");
  EXPECT_EQ(a.wVlrContabil, Currency(1000));
  EXPECT_EQ(a.wBaseISSQN, Currency(800));
  EXPECT_EQ(a.wAliqISSQN, Currency(2));
  EXPECT_EQ(a.wValorISSQN, Currency(25));
  EXPECT_EQ(a.wVlrOutras, Currency(200));
  EXPECT_EQ(a.wValorIRRF, Currency(15));
  EXPECT_EQ(a.wVlrCSLLRet, Currency(10));
  EXPECT_EQ(a.wVlrPISRet, Currency(6.5));
  EXPECT_EQ(a.wVlrCofinsRet, Currency(30));
  EXPECT_EQ(a.wTipoLancSP, "E");
  EXPECT_EQ(a.wIdCliente, "12345678000195");
  EXPECT_EQ(a.wFornecedor, "11222333000181");
  EXPECT_EQ(a.wChaveNFSe, "ABC123");
  EXPECT_EQ(a.wDtEmissao, "20240305");
  EXPECT_EQ(a.wTipoDoc, "13");
  EXPECT_EQ(a.wCodAtvSer, "0107");
  EXPECT_EQ(a.wCodCidNota, "4204202");  // eight characters with a leading zero
  EXPECT_EQ(a.wObservacao, "Consultoria de marco");
  EXPECT_EQ(a.wUFNota, "SC");
  const TCLIENTES_FORNECEDORES* c = r.Pessoas.Busca("12345678000195");
  ASSERT_NE(c, nullptr);
  EXPECT_TRUE(c->bdEHCLIENTE);
  EXPECT_EQ(c->bdTIPOPESSOA, 0);
  // Cancelled: no value and no ISS, its code and city still read; a CPF counterpart by its 11 digits.
  const TNF_SERV& b = r.Nota("2002");
  EXPECT_EQ(b.wSitucaoSped, "02");
  EXPECT_TRUE(b.wVlrContabil.IsZero());
  EXPECT_TRUE(b.wBaseISSQN.IsZero());
  EXPECT_TRUE(b.wValorISSQN.IsZero());
  EXPECT_EQ(b.wCodAtvSer, "1401");
  EXPECT_EQ(b.wCodCidNota, "4204202");
  EXPECT_EQ(b.wIdCliente, "52998224725");
  const TCLIENTES_FORNECEDORES* f = r.Pessoas.Busca("52998224725");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->bdTIPOPESSOA, 1);
  EXPECT_EQ(f->bdNOME, "Maria da Silva");
  EXPECT_EQ(f->bdENDERECO, "Avenida Brasil,45");
  EXPECT_EQ(f->bdBAIRRO, "Efapi");
  EXPECT_EQ(f->bdCEP, "89809000");
  EXPECT_EQ(f->bdIE, "ISENTO");
  EXPECT_TRUE(f->bdEHCLIENTE);
  // The 764 columns of a taken note; the wide counterpart columns (a number with a letter).
  const TNF_SERV& t = r.Nota("3001");
  EXPECT_EQ(t.wTipoLancSP, "R");
  EXPECT_EQ(t.wIdCliente, "11222333000181");
  EXPECT_EQ(t.wFornecedor, "12345678000195");
  EXPECT_EQ(t.wDtEmissao, "20240310");
  EXPECT_EQ(t.wVlrISSRet, Currency(25));
  EXPECT_EQ(t.wValorISSQN, Currency(25));
  EXPECT_EQ(c->bdNOME, "Prestadora de Servicos SA");  // the same person, filled again
  EXPECT_EQ(c->bdENDERECO, "Rua Sete de Setembro,1500A");
  EXPECT_EQ(c->bdFONE, "49 3322-1100");
  EXPECT_TRUE(c->bdEHFORNECEDOR);
}

TEST(IpmNFSe, ShortRecordsKeptBySideSetting) {
  struct TCaso {
    const char* TPLan;
    std::vector<std::string> Notas;
    const char* LinhaRecusada;
  };
  for (const TCaso& c : {TCaso{"", {"41", "42"}, nullptr}, TCaso{"E", {"41"}, "A linha '3'"}, TCaso{"R", {"42"}, "A linha '1'"}}) {
    SCOPED_TRACE(c.TPLan);
    TLeituraNFSe r;
    int wChamadas = 0;
    std::string wCodigoPassado;
    // The same file twice: its line message is added once.
    LeNFSe(r, cClasse, {ArquivoNFSe("ipm", "curto.txt"), ArquivoNFSe("ipm", "curto.txt")}, cCNPJEmpresaNFSe,
           [&](TObjNFSeImport& p) {
             dynamic_cast<TObjNFSEImport_IPM&>(p).TP_Lan = c.TPLan;
             p.FOnTrataCidade = [&](const std::string&, const std::string&, const std::string& prIBGE, std::string&) {
               ++wChamadas;
               wCodigoPassado = prIBGE;
               return std::string("4204202");
             };
           });
    std::vector<std::string> wEsperadas;
    for (int i = 0; i < 2; ++i) wEsperadas.insert(wEsperadas.end(), c.Notas.begin(), c.Notas.end());
    EXPECT_EQ(Numeros(r), wEsperadas);
    if (c.LinhaRecusada) {
      ASSERT_EQ(ContaTrecho(r.Incons, "não pertence a esta empresa!"), 1);
      EXPECT_EQ(r.Incons.front().rfind(c.LinhaRecusada, 0), 0u) << r.Incons.front();
      EXPECT_NE(r.Incons.front().find("CNPJ da empresa selecionada: '11.222.333/0001-81'."), std::string::npos);
    } else {
      EXPECT_TRUE(r.Incons.empty());
    }
    for (int i = 0; i < r.Notas.Count(); ++i) {
      const TNF_SERV& n = r.Notas.Item(i);
      // Without the setting every note is marked taken; the documents tell the side.
      EXPECT_EQ(n.wTipoLancSP, std::string(c.TPLan) == "E" ? "E" : "R");
      EXPECT_EQ(n.wTipoDoc, "01");
      EXPECT_TRUE(n.wValorIRRF.IsZero());
      EXPECT_TRUE(n.wChaveNFSe.empty());
      if (n.wNrDocInicial == "41") {
        EXPECT_EQ(n.wVlrContabil, Currency(300));
        EXPECT_EQ(n.wValorISSQN, Currency(9));
        EXPECT_EQ(n.wCodAtvSer, "702");
        EXPECT_EQ(n.wCodCidNota, "4204202");
        EXPECT_EQ(n.wConstCivil, "Sim");
        EXPECT_EQ(n.wSituacaoISS, "01");
      } else {
        EXPECT_EQ(n.wVlrISSRet, Currency(4));
        EXPECT_EQ(n.wCodCidNota, "4204202");  // 420420 asked of the city event
      }
    }
    if (std::string(c.TPLan) != "E") {
      EXPECT_EQ(wCodigoPassado, "420420");
      EXPECT_EQ(wChamadas, 2);
    } else {
      EXPECT_EQ(wChamadas, 0);
    }
  }
}

TEST(IpmNFSe, ARecordThatDoesNotConvertIsRefusedAndTheNextRead) {
  TLeituraNFSe r;
  LeNFSe(r, cClasse, {ArquivoNFSe("ipm", "erros.txt")});
  // The note with a blank income tax is refused with its lines; the next note is refused whole by
  // its item line with a blank base (kept without it, its ISS base would be one item short): a note
  // enters the list only with every line of it read.
  EXPECT_TRUE(Numeros(r).empty());
  EXPECT_TRUE(r.Pessoas.IsEmpty());
  ASSERT_EQ(r.Incons.size(), 2u);
  EXPECT_NE(r.Incons[0].find("IRRF"), std::string::npos) << r.Incons[0];
  EXPECT_NE(r.Incons[0].find("linha 1 (nota 5001)"), std::string::npos) << r.Incons[0];
  EXPECT_NE(r.Incons[1].find("base do ISS"), std::string::npos) << r.Incons[1];
  EXPECT_NE(r.Incons[1].find("linha 6 (nota 5002)"), std::string::npos) << r.Incons[1];
}

TEST(IpmNFSe, RecordsRepairedOrCutShortStillReadByTheirColumns) {
  // Written twice encoded: 790 characters that are the 788 of the layout once decoded.
  TLeituraNFSe r;
  LeNFSe(r, cClasse, {ArquivoNFSe("ipm", "duplacodificacao.txt"), ArquivoNFSe("ipm", "corte525.txt")});
  ASSERT_EQ(Numeros(r), (std::vector<std::string>{"6001", "7001"}));
  const TNF_SERV& d = r.Nota("6001");
  EXPECT_EQ(d.wObservacao, "Instalação");
  EXPECT_EQ(d.wVlrPISRet, Currency(1));
  EXPECT_EQ(d.wVlrCofinsRet, Currency(2));
  EXPECT_EQ(d.wBaseISSQN, Currency(100));
  // A 788-kind record of 525 characters: PIS and COFINS from 468 and 487.
  const TNF_SERV& c = r.Nota("7001");
  EXPECT_EQ(c.wVlrPISRet, Currency(4.5));
  EXPECT_EQ(c.wVlrCofinsRet, Currency(9.75));
  EXPECT_EQ(c.wVlrContabil, Currency(100));
}

}  // namespace IpmNFSeTest_
}  // namespace escrita::teste
