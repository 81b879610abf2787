// The Barueri layout (fixed-column text records 1 to 9 and the XML notes), the Indaiatuba layouts
// (fixed-column, new separated, services taken) and the EGOVERNE layout (XML report and CSV export).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "NFSeLeituraTeste.h"
#include "import/nfse/parsers/uObjNFSeImport_Opcoes.h"
#include "platform/kvt/Dialogos.h"
#include "platform/rtl/StrUtils.h"

namespace escrita::teste {
namespace BarueriIndaiatubaEgoverneNFSeTest_ {

namespace fs = std::filesystem;

int ContaTrecho(const std::vector<std::string>& prLinhas, const std::string& prTrecho) {
  int n = 0;
  for (const std::string& l : prLinhas) n += l.find(prTrecho) != std::string::npos;
  return n;
}

std::vector<std::string> Chaves(const TLeituraNFSe& r) {
  std::vector<std::string> w;
  for (int i = 0; i < r.Notas.Count(); ++i) w.push_back(r.Notas.Chave(i));
  return w;
}

const TNF_SERV& PelaChave(const TLeituraNFSe& r, const std::string& prChave) {
  const TNF_SERV* n = const_cast<TListaNotasNFSe&>(r.Notas).Busca(prChave);
  if (!n) throw std::runtime_error("registro " + prChave + " não lido");
  return *n;
}

const TCLIENTES_FORNECEDORES& Pessoa(const TLeituraNFSe& r, const std::string& prChave) {
  const TCLIENTES_FORNECEDORES* p = const_cast<TListaPessoasNFSe&>(r.Pessoas).Busca(prChave);
  if (!p) throw std::runtime_error("pessoa " + prChave + " não lida");
  return *p;
}

class PastaNFSe : public ::testing::Test {
protected:
  void SetUp() override {
    char wModelo[] = "/tmp/nfsebarueriXXXXXX";
    FPasta = mkdtemp(wModelo);
  }
  void TearDown() override { fs::remove_all(FPasta); }
  std::string Copia(const std::string& prLeiaute, const std::string& prFixture, const std::string& prNome) {
    const fs::path d = FPasta / prNome;
    fs::copy_file(ArquivoNFSe(prLeiaute, prFixture), d);
    return d.string();
  }
  std::string Grava(const std::string& prNome, const std::string& prTexto) {
    const fs::path d = FPasta / prNome;
    std::ofstream(d, std::ios::binary) << prTexto;
    return d.string();
  }
  fs::path FPasta;
};

// ---- Barueri

const char* const cBarueri = "TObjNFSEImport_Barueri";

void LeBarueri(TLeituraNFSe& r, const std::vector<std::string>& prArquivos, const std::string& prIM = "1234567",
               bool prClientes = false) {
  LeNFSe(r, cBarueri, prArquivos, cCNPJEmpresaNFSe, [&](TObjNFSeImport& p) {
    auto& b = dynamic_cast<TObjNFSEImport_Barueri&>(p);
    b.SetInscMun(prIM);
    b.SetImportacaoClientes(prClientes);
  });
}

TEST(BarueriNFSe, TextNoteGivesARecordPerServiceLineWithTheHeaderFields) {
  TLeituraNFSe r;
  LeBarueri(r, {ArquivoNFSe("barueri", "emitidas.txt")});
  EXPECT_EQ(Chaves(r), (std::vector<std::string>{"000101.A.98765432000198.1", "000101.A.98765432000198.2",
                                                  "000101.A.98765432000198.3", "000102.A.98765432000198.1"}));

  // Three service lines: quantity x unit value, the rate of each, each line's own ISS withheld.
  struct TLinha {
    const char* Ordem;
    Currency Valor, Aliquota, ISS;
    const char* Codigo;
  };
  for (const TLinha& c : {TLinha{"1", Currency(1100), Currency(2), Currency(20), "17.19.00.0.0-1"},
                          TLinha{"2", Currency(500), Currency(5), Currency(25), "08.02.00.0.0-1"},
                          TLinha{"3", Currency(300), Currency::FromRaw(29000), Currency::FromRaw(87000),
                                 "01.05.00.0.0-1"}}) {
    SCOPED_TRACE(c.Ordem);
    const TNF_SERV& n = PelaChave(r, std::string("000101.A.98765432000198.") + c.Ordem);
    EXPECT_EQ(n.wVlrContabil, c.Valor);  // order 1: 1,000 plus the "VN" record 4 of 100
    EXPECT_EQ(n.wAliqISSQN, c.Aliquota);
    EXPECT_EQ(n.wValorISSQN, c.ISS);
    EXPECT_EQ(n.wVlrISSRet, c.ISS);
    EXPECT_EQ(n.wCodAtvUnico, c.Codigo);
    EXPECT_EQ(n.wNrDocInicial, "000101");
    EXPECT_EQ(n.wSerie, "A");
    EXPECT_EQ(n.wDtEmissao, "20240305");
    EXPECT_EQ(n.wChaveNFSe, "AB12CD34EF56GH78IJ90KL12");
    EXPECT_EQ(n.wIdCliente, "98765432000198");
    EXPECT_EQ(n.wFornecedor, cCNPJEmpresaNFSe);
    EXPECT_EQ(n.wTipoLancISSQN, "S");
    EXPECT_EQ(n.wSitTrib, "N");
  }
  const TNF_SERV& a = PelaChave(r, "000101.A.98765432000198.1");
  EXPECT_EQ(a.wBaseISSQN, Currency(1000));  // "VN" adds to the value only
  EXPECT_EQ(a.wValorIRRF, Currency(15));
  EXPECT_EQ(a.wVlrPISRet, Currency());  // code "05" changes nothing
  EXPECT_EQ(a.wSitucaoSped, "00");

  // Cancelled: situation codes and every value zero, the record 4 amount included.
  const TNF_SERV& c = PelaChave(r, "000102.A.98765432000198.1");
  EXPECT_EQ(c.wSitucaoSped, "02");
  EXPECT_EQ(c.wSitTrib, "C");
  EXPECT_EQ(c.wDtAnulacao, "20240310");
  for (Currency v : {c.wVlrContabil, c.wBaseISSQN, c.wAliqISSQN, c.wValorISSQN, c.wVlrPISRet, c.wVlrISSRet})
    EXPECT_EQ(v, Currency());

  // A unit value with a comma refuses its note whole, with the reason: no entry short of a line.
  EXPECT_EQ(r.Notas.Busca("000103.A.12345678909.1"), nullptr);
  ASSERT_EQ(ContaTrecho(r.Incons, "valor unitário"), 1) << testing::PrintToString(r.Incons);
  EXPECT_EQ(ContaTrecho(r.Incons, "linha 13 (nota 000103)"), 1);
  EXPECT_EQ(r.Incons.size(), 1u) << testing::PrintToString(r.Incons);

  // The taker as written in the Windows-1252 file, its columns counted in characters.
  const TCLIENTES_FORNECEDORES& p = Pessoa(r, "98765432000198");
  EXPECT_TRUE(p.bdEHCLIENTE);
  EXPECT_EQ(p.bdNOME, "Cliente Comércio de Peças Ltda");
  EXPECT_EQ(p.bdAPELIDO, "Cliente Comércio de");  // its 20 columns, trimmed
  EXPECT_EQ(p.bdENDERECO, "Rua das Araucárias, 120");
  EXPECT_EQ(p.bdBAIRRO, "Jardim Belval");
  EXPECT_EQ(p.bdNOMCID, "Barueri");
  EXPECT_EQ(p.bdUF, "SP");
  EXPECT_EQ(p.bdCEP, "06420150");
  EXPECT_EQ(p.bdEMAIL, "compras@cliente.com.br");
  EXPECT_EQ(p.bdIE, "ISENTO");
  EXPECT_EQ(p.bdTIPOPESSOA, 0);
  EXPECT_EQ(Pessoa(r, "12345678909").bdTIPOPESSOA, 1);
  EXPECT_EQ(Pessoa(r, "12345678909").bdNOMCID, "Santana de Parnaíba");
}

// A header of another company refuses its own file, once, and the files after it are read.
TEST(BarueriNFSe, AForeignHeaderRefusesItsFileAloneAndClientImportReadsIt) {
  struct TCaso {
    const char* Nome;
    std::vector<std::string> Arquivos;
    bool Clientes;
    int Notas, Mensagens;
  };
  const std::string e = ArquivoNFSe("barueri", "emitidas.txt"), o = ArquivoNFSe("barueri", "outra_empresa.txt");
  for (const TCaso& c : {TCaso{"foreign first", {o, e}, false, 4, 1}, TCaso{"foreign last", {e, o}, false, 4, 1},
                         TCaso{"clients", {o, e}, true, 5, 0}}) {
    SCOPED_TRACE(c.Nome);
    TLeituraNFSe r;
    LeBarueri(r, c.Arquivos, "1234567", c.Clientes);
    EXPECT_EQ(r.Notas.Count(), c.Notas);
    EXPECT_EQ(r.Notas.Busca("000201.A.98765432000198.1") != nullptr, c.Clientes);
    EXPECT_EQ(ContaTrecho(r.Incons, "O arquivo não pertence a esta empresa!\r Inscrição municipal do arquivo: "
                                    "'7654321'.\r Inscrição municipal da empresa selecionada: '1234567'."),
              c.Mensagens)
        << testing::PrintToString(r.Incons);
    EXPECT_EQ(ContaTrecho(r.Incons, "Nenhuma nota"), 0);
  }
  // The company's registration as its manager may hold it (blanks, leading zeros) is the same.
  TLeituraNFSe r;
  LeBarueri(r, {e}, " 01234567 ");
  EXPECT_EQ(r.Notas.Count(), 4);
  EXPECT_EQ(ContaTrecho(r.Incons, "não pertence"), 0);
}

TEST(BarueriNFSe, XmlNotesIssuedAndTakenOnceAcrossFiles) {
  TLeituraNFSe r;
  LeBarueri(r, {ArquivoNFSe("barueri", "notas.xml"), ArquivoNFSe("barueri", "notas_repetidas.xml")});
  ASSERT_EQ(r.Notas.Count(), 3) << testing::PrintToString(Chaves(r));

  const TNF_SERV& e = PelaChave(r, "98765432000198$$11222333000181$$501$$20240312");
  EXPECT_EQ(e.wTipoLancSP, "E");
  EXPECT_EQ(e.wIdCliente, "98765432000198");
  EXPECT_EQ(e.wFornecedor, cCNPJEmpresaNFSe);
  EXPECT_EQ(e.wVlrContabil, Currency(1500));  // written "1.500,00"
  EXPECT_EQ(e.wBaseISSQN, Currency(1500));
  EXPECT_EQ(e.wAliqISSQN, Currency(2));
  EXPECT_EQ(e.wValorISSQN, Currency(30));
  EXPECT_EQ(e.wESpecie, "NFS-e");
  EXPECT_EQ(e.wSerie, "E");
  EXPECT_EQ(e.wCodServ, "1719");

  const TNF_SERV& t = PelaChave(r, "11222333000181$$45997418000153$$502$$20240313");
  EXPECT_EQ(t.wTipoLancSP, "R");
  EXPECT_EQ(t.wIdCliente, cCNPJEmpresaNFSe);
  EXPECT_EQ(t.wFornecedor, "45997418000153");
  EXPECT_EQ(t.wVlrOutras, Currency(100));
  EXPECT_EQ(t.wCodServ, "0701");

  // The other party of each side; a CPF taker by its "Cpf".
  const TCLIENTES_FORNECEDORES& f = Pessoa(r, "45997418000153");
  EXPECT_TRUE(f.bdEHFORNECEDOR);
  EXPECT_FALSE(f.bdEHCLIENTE);
  EXPECT_EQ(f.bdNOME, "Fornecedora de Limpeza Predial Eireli");
  EXPECT_EQ(f.bdAPELIDO, "Fornecedora de Limpe");
  EXPECT_EQ(f.bdENDERECO, "Avenida Tamboré");
  EXPECT_EQ(f.bdBAIRRO, "Tamboré");
  EXPECT_EQ(f.bdEMAIL, "nf@limpeza.com.br");
  EXPECT_TRUE(Pessoa(r, "98765432000198").bdEHCLIENTE);
  EXPECT_EQ(Pessoa(r, "12345678909").bdTIPOPESSOA, 1);
  EXPECT_EQ(r.Pessoas.Busca(cCNPJEmpresaNFSe), nullptr);

  // Note 503 is of another company: its message; note 504's ISS does not convert: refused.
  EXPECT_EQ(ContaTrecho(r.Incons, "não pertence a esta empresa!"), 1) << testing::PrintToString(r.Incons);
  EXPECT_EQ(ContaTrecho(r.Incons, "ValorIss: dois - nota 504"), 1) << testing::PrintToString(r.Incons);
  EXPECT_EQ(r.Incons.size(), 2u);
}

// Each file of a list in its own form: the XML file's notes and the text file's ("lote.TXT").
TEST_F(PastaNFSe, BarueriMixedListReadsEachFileInItsForm) {
  const std::string x = Copia("barueri", "notas.xml", "notas.xml");
  const std::string t = Copia("barueri", "emitidas.txt", "lote.TXT");
  for (const auto& wLista : {std::vector<std::string>{x, t}, std::vector<std::string>{t, x}}) {
    TLeituraNFSe r;
    LeBarueri(r, wLista);
    EXPECT_EQ(r.Notas.Count(), 7) << testing::PrintToString(Chaves(r));
    EXPECT_NE(r.Notas.Busca("000101.A.98765432000198.3"), nullptr);
    EXPECT_NE(r.Notas.Busca("11222333000181$$45997418000153$$502$$20240313"), nullptr);
  }
}

// A note without one of its groups is refused with the group's name; the notes after it are read.
TEST_F(PastaNFSe, BarueriXmlNoteWithoutItsGroupRefusedAlone) {
  std::string x;
  {
    std::ifstream e(ArquivoNFSe("barueri", "emitida.xml"), std::ios::binary);
    x = std::string(std::istreambuf_iterator<char>(e), {});
  }
  const size_t i = x.find("<DeclaracaoServicoPrestado>"), f = x.find("</DeclaracaoServicoPrestado>");
  ASSERT_NE(f, std::string::npos);
  x.erase(i, f + std::string("</DeclaracaoServicoPrestado>").size() - i);  // the first note's (501)
  TLeituraNFSe r;
  LeBarueri(r, {Grava("falta.xml", x)});
  EXPECT_EQ(Chaves(r), (std::vector<std::string>{"12345678909$$11222333000181$$505$$20240316"}));
  EXPECT_EQ(r.Incons, (std::vector<std::string>{"Grupo DeclaracaoServicoPrestado ausente na nota - nota 501 não "
                                                "importada do arquivo: falta.xml"}));
}

TEST(BarueriNFSe, Recognition) {
  std::unique_ptr<TObjNFSeImport> p(CriaObjNFSeImport(cBarueri, nullptr));
  ASSERT_TRUE(p);
  const std::string wCabecalho = std::string("1") + "1234567" + "20240301" + "20240331" + "pmb002" + std::string(11, ' ');
  struct TCaso {
    std::string Texto;
    bool Reconhece;
  };
  for (const TCaso& c : {TCaso{wCabecalho + "\r\n2...", true}, TCaso{wCabecalho + " \r\n", false},
                         TCaso{"2" + wCabecalho.substr(1), false},
                         TCaso{"<?xml version=\"1.0\"?><a xmlns=\"http://www.barueri.sp.gov.br/nfe\"/>", true},
                         TCaso{"<?xml version=\"1.0\"?><a xmlns=\"http://www.outra.gov.br/nfse\"/>", false}}) {
    SCOPED_TRACE(c.Texto);
    EXPECT_EQ(p->fReconheceArquivo(c.Texto), c.Reconhece);
  }
}

}  // namespace BarueriIndaiatubaEgoverneNFSeTest_
}  // namespace escrita::teste

namespace escrita::teste {
namespace BarueriIndaiatubaEgoverneNFSeTest_ {

// ---- Indaiatuba

const char* const cIndaiatuba = "TObjNFSEImport_Indaiatuba";

void LeIndaiatuba(TLeituraNFSe& r, const std::vector<std::string>& prArquivos, const std::string& prIM = "1234567",
                  bool prZerarCanc = false) {
  LeNFSe(r, cIndaiatuba, prArquivos, cCNPJEmpresaNFSe, [&](TObjNFSeImport& p) {
    dynamic_cast<TObjNFSEImport_Indaiatuba&>(p).SetInscMun(prIM);
    p.FZerarCanc = prZerarCanc;
  });
}

std::string PrimeiraLinhaDe(const std::string& prArquivo) {
  std::ifstream e(prArquivo, std::ios::binary);
  std::string l;
  std::getline(e, l);
  if (!l.empty() && l.back() == '\r') l.pop_back();
  return l;
}

TEST(IndaiatubaNFSe, EachFileTakesTheLayoutOfItsFirstLine) {
  using L = TObjNFSEImport_Indaiatuba;
  const std::string wFixo = PrimeiraLinhaDe(ArquivoNFSe("indaiatuba", "fixo.txt"));
  const std::string wNovo = PrimeiraLinhaDe(ArquivoNFSe("indaiatuba", "novo.txt"));
  const std::string wTomados = PrimeiraLinhaDe(ArquivoNFSe("indaiatuba", "tomados.txt"));
  struct TCaso {
    const char* Nome;
    std::string IM, CNPJ, Linha;
    L::TLeiauteArquivo Leiaute;
  };
  for (const TCaso& c : {TCaso{"registration padded to nine", "1234567", cCNPJEmpresaNFSe, wFixo, L::tlaFixo},
                         TCaso{"registration formatted", "1.234.567", cCNPJEmpresaNFSe, wFixo, L::tlaFixo},
                         TCaso{"no registration, no digits", "", cCNPJEmpresaNFSe, "ABCDEFGHIJ" + wFixo, L::tlaFixo},
                         TCaso{"another registration", "7654321", cCNPJEmpresaNFSe, wFixo, L::tlaAlheio},
                         TCaso{"new layout", "1234567", cCNPJEmpresaNFSe, wNovo, L::tlaNovo},
                         TCaso{"services taken", "1234567", cCNPJEmpresaNFSe, wTomados, L::tlaTomados},
                         TCaso{"another company's new layout", "1234567", cCNPJOutroNFSe, wNovo, L::tlaAlheio},
                         TCaso{"another company's services", "1234567", cCNPJOutroNFSe, wTomados, L::tlaAlheio}}) {
    SCOPED_TRACE(c.Nome);
    L p(nullptr);
    p.pSetEmpresa(1, 0, c.CNPJ, Currency(), "", 0);
    p.SetInscMun(c.IM);
    EXPECT_EQ(p.LeiauteDaLinha(c.Linha), c.Leiaute);
  }
}

TEST(IndaiatubaNFSe, FixedColumnNotes) {
  TLeituraNFSe r;
  LeIndaiatuba(r, {ArquivoNFSe("indaiatuba", "fixo.txt")});
  EXPECT_EQ(Chaves(r), (std::vector<std::string>{"101", "102", "103", "104"}));  // the blank line adds nothing
  EXPECT_TRUE(r.Incons.empty()) << testing::PrintToString(r.Incons);

  struct TCaso {
    const char* Numero;
    Currency Valor, ISS, Base, Aliquota;
    const char* SitTrib;
    const char* TipoNFGISS;
  };
  for (const TCaso& c : {TCaso{"101", Currency(1000), Currency(50), Currency(1000), Currency(5), "T", "1"},
                         TCaso{"102", Currency(800), Currency(), Currency(), Currency(), "C", "2"},  // blank date
                         TCaso{"103", Currency(500), Currency(20), Currency(400), Currency(5), "T", "1"},
                         TCaso{"104", Currency(100), Currency(5), Currency(), Currency(), "T", "1"}}) {  // base 0
    SCOPED_TRACE(c.Numero);
    const TNF_SERV& n = r.Nota(c.Numero);
    EXPECT_EQ(n.wVlrContabil, c.Valor);
    EXPECT_EQ(n.wValorISSQN, c.ISS);
    EXPECT_EQ(n.wBaseISSQN, c.Base);
    EXPECT_EQ(n.wAliqISSQN, c.Aliquota);
    EXPECT_EQ(n.wSitTrib, c.SitTrib);
    EXPECT_EQ(n.wTipoNFGISS, c.TipoNFGISS);
    EXPECT_EQ(n.wFornecedor, cCNPJEmpresaNFSe);
    EXPECT_EQ(n.wESpecie, "NFS-e");
  }
  const TNF_SERV& n = r.Nota("101");
  EXPECT_EQ(n.wInscMunicipio, "1234567");
  EXPECT_EQ(n.wDtEmissao, "20240305");
  EXPECT_EQ(n.wChaveNFSe, "12345");
  EXPECT_EQ(n.wCodServ, "14.01");
  EXPECT_EQ(n.wValorIRRF, Currency(15));
  EXPECT_EQ(n.wObservacao, "Linha um\r\nLinha dois");
  EXPECT_EQ(n.wDescServico, "Consultoria em gestão empresarial");
  EXPECT_EQ(n.wNomeCidNota, "Indaiatuba");
  EXPECT_EQ(n.wIdCliente, "98765432000198");

  // The first note's taker stays as it was read; a street type outside the list leaves a blank; a
  // CNPJ that begins with 0 keeps its 14 digits.
  const TCLIENTES_FORNECEDORES& p = Pessoa(r, "98765432000198");
  EXPECT_EQ(p.bdNOME, "Cliente Comércio de Peças Ltda");
  EXPECT_EQ(p.bdENDERECO, "Vila Carlos Gomes, 120");
  EXPECT_EQ(p.bdBAIRRO, "Jardim Morada do Sol");
  EXPECT_EQ(p.bdCEP, "13348000");
  EXPECT_EQ(p.bdFONE, "1938750000");
  EXPECT_TRUE(p.bdEHCLIENTE);
  EXPECT_EQ(r.Nota("102").wIdCliente, "01234567000195");
  EXPECT_EQ(Pessoa(r, "01234567000195").bdENDERECO, " Rua Sem Tipo, 5");
  EXPECT_EQ(Pessoa(r, "01234567000195").bdTIPOPESSOA, 0);
  EXPECT_EQ(Pessoa(r, "12345678909").bdTIPOPESSOA, 1);
}

TEST(IndaiatubaNFSe, NewSeparatedLayout) {
  for (bool wZerar : {false, true}) {
    SCOPED_TRACE(wZerar ? "zeroing cancelled" : "keeping cancelled");
    TLeituraNFSe r;
    LeIndaiatuba(r, {ArquivoNFSe("indaiatuba", "novo.txt")}, "1234567", wZerar);
    ASSERT_EQ(Chaves(r), (std::vector<std::string>{"CV000201", "CV000202", "CV000203"}));
    const TNF_SERV& a = PelaChave(r, "CV000201");
    EXPECT_EQ(a.wNrDocInicial, "201");
    EXPECT_EQ(a.wDtEmissao, "20240310");
    EXPECT_EQ(a.wCodServ, "7.02");
    EXPECT_EQ(a.wBaseISSQN, Currency(1000));
    EXPECT_EQ(a.wAliqISSQN, Currency(2));
    EXPECT_EQ(a.wTipoLancSP, "E");
    EXPECT_EQ(a.wSitucaoSped, "00");
    EXPECT_EQ(a.wCodCidNota, "3520509");
    EXPECT_EQ(a.wUFNota, "SP");
    // Field 34 holds a "|": read whole, and the taker after it in its own field.
    EXPECT_EQ(a.wObservacao, "Pedido 55 \r\n entrega 2");
    EXPECT_EQ(a.wIdCliente, "98765432000198");
    EXPECT_EQ(Pessoa(r, "98765432000198").bdENDERECO, "Via das Palmeiras, 45");
    EXPECT_EQ(Pessoa(r, "98765432000198").bdAPELIDO, "Cliente Comércio de ");

    const TNF_SERV& b = PelaChave(r, "CV000202");
    EXPECT_EQ(b.wCodServ, "7.");
    EXPECT_EQ(b.wSitTrib, "N");  // "U" is a normal note
    EXPECT_EQ(Pessoa(r, "12345678909").bdENDERECO, "Lago Azul, 12");

    const TNF_SERV& c = PelaChave(r, "CV000203");
    EXPECT_EQ(c.wSitucaoSped, "02");
    EXPECT_EQ(c.wTipoNFGISS, "2");
    EXPECT_EQ(c.wVlrContabil, wZerar ? Currency() : Currency(400));
    EXPECT_EQ(c.wDescServico.empty(), wZerar);
  }
}

TEST(IndaiatubaNFSe, ServicesIssuedAndTaken) {
  for (bool wZerar : {false, true}) {
    SCOPED_TRACE(wZerar ? "zeroing cancelled" : "keeping cancelled");
    TLeituraNFSe r;
    LeIndaiatuba(r, {ArquivoNFSe("indaiatuba", "tomados.txt")}, "1234567", wZerar);
    // The blank line and the line without a key add nothing.
    ASSERT_EQ(r.Notas.Count(), 3) << testing::PrintToString(Chaves(r));
    const TNF_SERV& e = PelaChave(r, "01|11222333000181|000301");
    EXPECT_EQ(e.wTipoLancSP, "E");
    EXPECT_EQ(e.wIdCliente, "98765432000198");
    EXPECT_EQ(e.wFornecedor, cCNPJEmpresaNFSe);
    EXPECT_EQ(e.wCodServ, "7.02");
    EXPECT_EQ(e.wVlrISSRet, Currency());
    EXPECT_TRUE(Pessoa(r, "98765432000198").bdEHCLIENTE);
    EXPECT_EQ(Pessoa(r, "98765432000198").bdNOME, "Cliente Comércio de Peças Ltda");

    const TNF_SERV& t = PelaChave(r, "02|45997418000153|000045");
    EXPECT_EQ(t.wTipoLancSP, "R");
    EXPECT_EQ(t.wIdCliente, cCNPJEmpresaNFSe);
    EXPECT_EQ(t.wFornecedor, "45997418000153");
    EXPECT_EQ(t.wInscMunicipio, "77777");
    EXPECT_EQ(t.wNrDocInicial, "45");
    EXPECT_EQ(t.wCodServ, "14.01");
    EXPECT_EQ(t.wBaseISSQN, Currency(1500));
    EXPECT_EQ(t.wAliqISSQN, Currency(2));
    EXPECT_EQ(t.wVlrISSRet, Currency(30));
    const TCLIENTES_FORNECEDORES& f = Pessoa(r, "45997418000153");
    EXPECT_TRUE(f.bdEHFORNECEDOR);
    EXPECT_FALSE(f.bdEHCLIENTE);
    EXPECT_EQ(f.bdNOME, "Serviços de Limpeza Predial Eireli");  // written twice encoded
    EXPECT_EQ(f.bdCODCID, "3550308");
    EXPECT_EQ(r.Pessoas.Busca(cCNPJEmpresaNFSe), nullptr);

    const TNF_SERV& c = PelaChave(r, "03|45997418000153|000046");
    EXPECT_EQ(c.wCodServ, "7.");
    EXPECT_EQ(c.wSitTrib, "C");
    EXPECT_EQ(c.wVlrContabil, wZerar ? Currency() : Currency(200));
    EXPECT_EQ(c.wObservacao, wZerar ? "Nota fiscal cancelada" : "");
  }
}

// A file of another company: refused alone in a list (named), the whole run refused with the
// information when no file is the company's.
TEST(IndaiatubaNFSe, FilesOfAnotherCompany) {
  TRespondedorRoteiro wRespostas;
  TInstalaRespondedor wInstala(wRespostas);
  TLeituraNFSe r;
  LeIndaiatuba(r, {ArquivoNFSe("indaiatuba", "fixo.txt")}, "7654321");
  EXPECT_EQ(r.Notas.Count(), 0);
  ASSERT_EQ(wRespostas.Dialogos().size(), 1u);
  EXPECT_EQ(wRespostas.Dialogos()[0].FMensagem, "O arquivo não pertence a empresa selecionada!");

  TLeituraNFSe m;
  LeIndaiatuba(m, {ArquivoNFSe("indaiatuba", "fixo.txt"), ArquivoNFSe("indaiatuba", "novo.txt")}, "7654321");
  EXPECT_EQ(m.Notas.Count(), 3);
  EXPECT_EQ(m.Incons, (std::vector<std::string>{"O arquivo não pertence a empresa selecionada! Arquivo: fixo.txt"}));
  EXPECT_EQ(wRespostas.Dialogos().size(), 1u);
}

TEST(IndaiatubaNFSe, Recognition) {
  std::unique_ptr<TObjNFSeImport> p(CriaObjNFSeImport(cIndaiatuba, nullptr));
  ASSERT_TRUE(p);
  const std::string wNovo = LowerCase(PrimeiraLinhaDe(ArquivoNFSe("indaiatuba", "novo.txt")));
  const std::string wTomados = LowerCase(PrimeiraLinhaDe(ArquivoNFSe("indaiatuba", "tomados.txt")));
  const std::string wFixo = LowerCase(PrimeiraLinhaDe(ArquivoNFSe("indaiatuba", "fixo.txt")));
  struct TCaso {
    const char* Nome;
    std::string Texto;
    bool Reconhece;
  };
  for (const TCaso& c : {TCaso{"services taken", wTomados + "\r\n", true}, TCaso{"new layout", wNovo, true},
                         TCaso{"fixed columns", wFixo, false}, TCaso{"xml", "<?xml version=\"1.0\"?><a/>", false},
                         TCaso{"new layout, field 1 not digits", "x" + wNovo, false}}) {
    SCOPED_TRACE(c.Nome);
    EXPECT_EQ(p->fReconheceArquivo(c.Texto), c.Reconhece);
  }
}

}  // namespace BarueriIndaiatubaEgoverneNFSeTest_
}  // namespace escrita::teste

namespace escrita::teste {
namespace BarueriIndaiatubaEgoverneNFSeTest_ {

// ---- EGOVERNE

const char* const cEgoverne = "TObjNFSEImport_EGOVERNE";

void LeEgoverne(TLeituraNFSe& r, const std::vector<std::string>& prArquivos, const std::string& prTagData = "0",
                bool prZerarCanc = false) {
  LeNFSe(r, cEgoverne, prArquivos, cCNPJEmpresaNFSe, [&](TObjNFSeImport& p) {
    dynamic_cast<TObjNFSEImport_EGOVERNE&>(p).SetTagData(prTagData);
    p.FZerarCanc = prZerarCanc;
  });
}

TEST(EgoverneNFSe, CsvNotesOfTwoFilesContinueTheKeys) {
  for (bool wZerar : {false, true}) {
    SCOPED_TRACE(wZerar ? "zeroing cancelled" : "keeping cancelled");
    TLeituraNFSe r;
    LeEgoverne(r, {ArquivoNFSe("egoverne", "notas1.csv"), ArquivoNFSe("egoverne", "notas2.csv")}, "0", wZerar);
    ASSERT_EQ(Chaves(r), (std::vector<std::string>{"0", "1", "2", "3"}));
    EXPECT_EQ(PelaChave(r, "2").wNrDocInicial, "1003");
    EXPECT_EQ(PelaChave(r, "3").wNrDocInicial, "1005");
    // The value that does not convert refuses its line alone.
    ASSERT_EQ(ContaTrecho(r.Incons, "valor dos serviços: R$ 50,00 - linha 3 (nota 1004)"), 1)
        << testing::PrintToString(r.Incons);
    EXPECT_EQ(r.Incons.size(), 1u);

    const TNF_SERV& a = PelaChave(r, "0");
    EXPECT_EQ(a.wVlrContabil, Currency::FromRaw(12345000));  // 123450 cents
    EXPECT_EQ(a.wVlrDeducoes, Currency::FromRaw(2345000));
    EXPECT_EQ(a.wBaseISSQN, Currency(1000));
    EXPECT_EQ(a.wVlrOutras, Currency::FromRaw(2345000));
    EXPECT_EQ(a.wAliqISSQN, Currency(5));
    EXPECT_EQ(a.wValorISSQN, Currency(50));
    EXPECT_EQ(a.wCodAtvSer, "107");
    EXPECT_EQ(a.wDtEmissao, "20240305");
    EXPECT_EQ(a.wChaveNFSe, "AUT1001");
    EXPECT_EQ(a.wTipoLancSP, "E");
    EXPECT_EQ(a.wCFOP, "5124999");
    EXPECT_EQ(a.wIdCliente, "98765432000198");
    EXPECT_EQ(a.wFornecedor, cCNPJEmpresaNFSe);  // the company provides every CSV note
    EXPECT_EQ(a.wSitTrib, "N");
    EXPECT_EQ(PelaChave(r, "3").wDtEmissao, "20240308");  // a date without its time is the same date

    // Cancelled: its amounts unless cancelled notes are zeroed.
    const TNF_SERV& c = PelaChave(r, "1");
    EXPECT_EQ(c.wSitucaoSped, "02");
    EXPECT_EQ(c.wSitTrib, "C");
    EXPECT_EQ(c.wVlrContabil, wZerar ? Currency() : Currency(800));
    EXPECT_EQ(c.wValorISSQN, wZerar ? Currency() : Currency(16));
    EXPECT_EQ(c.wIdCliente, "12345678909");

    const TCLIENTES_FORNECEDORES& p = Pessoa(r, "12345678909");
    EXPECT_EQ(p.bdNOME, "José da Silva");  // written twice encoded
    EXPECT_EQ(p.bdNOMCID, "Jundiai");
    EXPECT_EQ(p.bdENDERECO, "Av Brasil,10");
    EXPECT_EQ(p.bdBAIRRO, "Vila Nova");
    EXPECT_EQ(p.bdTIPOPESSOA, 1);
    EXPECT_EQ(Pessoa(r, "98765432000198").bdTIPOPESSOA, 0);
    EXPECT_EQ(Pessoa(r, "98765432000198").bdIE, "ISENTO");
  }
}

TEST(EgoverneNFSe, XmlReportIssuedAndTaken) {
  TLeituraNFSe r;
  LeEgoverne(r, {ArquivoNFSe("egoverne", "relatorio.xml")});
  ASSERT_EQ(r.Notas.Count(), 3) << testing::PrintToString(Chaves(r));
  EXPECT_EQ(ContaTrecho(r.Incons, "não pertence a esta empresa!"), 1) << testing::PrintToString(r.Incons);
  EXPECT_EQ(ContaTrecho(r.Incons, "Valor: abc - nota 705"), 1) << testing::PrintToString(r.Incons);

  const TNF_SERV& e = PelaChave(r, "701_ABC-701_11.222.333/0001-81_98.765.432/0001-98");
  EXPECT_EQ(e.wTipoLancSP, "E");
  EXPECT_EQ(e.wIdCliente, "98765432000198");
  EXPECT_EQ(e.wFornecedor, cCNPJEmpresaNFSe);
  EXPECT_EQ(e.wDtEmissao, "20240310");
  EXPECT_EQ(e.wVlrContabil, Currency(1000));
  EXPECT_EQ(e.wValorIRRF, Currency(15));
  EXPECT_EQ(e.wVlrISSRet, Currency());
  EXPECT_EQ(e.wSitTrib, "A");
  EXPECT_EQ(e.wUFNota, "SP");
  EXPECT_EQ(e.wCodCidNota, "0");
  EXPECT_EQ(e.wCodAtv, "1.07 ");
  const TCLIENTES_FORNECEDORES& c = Pessoa(r, "98765432000198");
  EXPECT_TRUE(c.bdEHCLIENTE);
  EXPECT_EQ(c.bdENDERECO, "Rua Dom Pedro II, 300");
  EXPECT_EQ(c.bdFONE, "1124080000");
  EXPECT_EQ(c.bdCEP, "07010000");
  EXPECT_EQ(c.bdNOMCID, "Guarulhos");
  EXPECT_EQ(c.bdCODCID, "0");

  // A provider whose address has no city is foreign; its ISS withheld by substitution.
  const TNF_SERV& t = PelaChave(r, "702_ABC-702_45997418000153_11222333000181");
  EXPECT_EQ(t.wTipoLancSP, "R");
  EXPECT_EQ(t.wUFNota, "EX");
  EXPECT_EQ(t.wCodCidNota, "9999999");
  EXPECT_EQ(t.wVlrISSRet, Currency(25));
  EXPECT_EQ(t.wAliqISSQN, Currency(5));
  const TCLIENTES_FORNECEDORES& f = Pessoa(r, "45997418000153");
  EXPECT_TRUE(f.bdEHFORNECEDOR);
  EXPECT_EQ(f.bdTIPOPESSOA, 2);
  EXPECT_EQ(f.bdCODCID, "9999999");
  EXPECT_EQ(f.bdUF, "EX");

  const TNF_SERV& x = PelaChave(r, "703_ABC-703_11.222.333/0001-81_12345678909");
  EXPECT_EQ(x.wSitucaoSped, "02");
  EXPECT_EQ(x.wTipoNFGISS, "2");
  EXPECT_EQ(x.wDtAnulacao, "20240320");
  EXPECT_EQ(x.wVlrContabil, Currency(300));
  EXPECT_EQ(Pessoa(r, "12345678909").bdTIPOPESSOA, 1);
}

TEST_F(PastaNFSe, EgoverneDateTagFormPerFileAndMissingPaths) {
  // The date element by the manager's choice.
  for (const auto& [wTag, wData] : {std::pair<std::string, std::string>{"0", "20240310"}, {"", "20240310"},
                                    {"x", "20240310"}, {"1", "20240312"}}) {
    SCOPED_TRACE(wTag);
    TLeituraNFSe r;
    LeEgoverne(r, {ArquivoNFSe("egoverne", "relatorio.xml")}, wTag);
    EXPECT_EQ(PelaChave(r, "701_ABC-701_11.222.333/0001-81_98.765.432/0001-98").wDtEmissao, wData);
  }
  // A list of both forms reads each in its own; a path that names no file is reported, not read.
  TLeituraNFSe r;
  const std::string wFalta = (FPasta / "D;1;05/03/2024 10:30.csv").string();
  LeEgoverne(r, {ArquivoNFSe("egoverne", "relatorio.xml"), ArquivoNFSe("egoverne", "notas1.csv"), wFalta});
  EXPECT_EQ(r.Notas.Count(), 5);
  EXPECT_EQ(ContaTrecho(r.Incons, "ao extrair dados do arquivo: " + wFalta), 1) << testing::PrintToString(r.Incons);
}

TEST(EgoverneNFSe, Recognition) {
  std::unique_ptr<TObjNFSeImport> p(CriaObjNFSeImport(cEgoverne, nullptr));
  ASSERT_TRUE(p);
  std::ifstream e(ArquivoNFSe("egoverne", "relatorio.xml"), std::ios::binary);
  const std::string wTexto = LowerCase(std::string(std::istreambuf_iterator<char>(e), {}));
  EXPECT_TRUE(p->fReconheceArquivo(wTexto));
  EXPECT_FALSE(p->fReconheceArquivo(StringReplace(wTexto, "somarissaovalortotal", "x", {rfReplaceAll})));
  EXPECT_FALSE(p->fReconheceArquivo("d;1001;05/03/2024 10:30;aut1001"));
}

}  // namespace BarueriIndaiatubaEgoverneNFSeTest_
}  // namespace escrita::teste
