// The participants of the EFD Contribuições of a head office and its branch, on a database made by
// "escrita banco criar", everything by the README's commands: each establishment's 0150 declare
// exactly the participants its document registers name. A cancelled note names none (its C100 has
// the identification only), nor does an NFC-e's consumer, though the import registers both; the
// branch declares the participants of its own notes under its own 0140. A loose note (model 1B)
// imported from a SPED file comes out in C100 and names its supplier.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/ComandoTeste.h"
#include "support/ConteudoEfdContribuicoes.h"
#include "support/EstruturaEfd.h"
#include "support/EstruturaEfdContribuicoes.h"
#include "support/NFeTeste.h"

namespace escrita {
namespace EfdContribuicoesParticipantesComandoTest_ {

namespace fs = std::filesystem;
using namespace teste::nfe;

constexpr const char* cFilial = "11222333000262";
constexpr const char* cCliente = "33444555000181";
// The supplier of the cancelled purchase only.
constexpr const char* cFornecedorCancelado = "27865757000102";
// The consumer the NFC-e identifies.
constexpr const char* cConsumidor = "52998224725";

// A line of prValor cents at CST 01, 1,65 % and 7,6 %.
TLinhaNota Linha(long long prValor, const char* prCFOP = "5102") {
  TLinhaNota l{prCFOP, prValor};
  l.CSTPisCofins = "01";
  return l;
}

// Note prNumero of prEmit to prDest.
TNota Nota(int prNumero, const char* prEmit, const char* prDest, std::vector<TLinhaNota> prLinhas) {
  TNota n;
  n.Numero = prNumero;
  n.Emit = prEmit;
  n.Dest = prDest;
  n.Linhas = std::move(prLinhas);
  return n;
}

class EfdContribuicoesParticipantes : public teste::TBancoCriadoComandoTeste {
protected:
  void Comando(const std::string& prArgs) {
    std::string s;
    ASSERT_EQ(Escrita(prArgs, s), 0) << prArgs << "\n" << s;
  }
  // The file of March of the head office, exported into a folder of its own.
  std::string Exporta(int prVez) {
    const fs::path d = FPasta / ("efd" + std::to_string(prVez));
    fs::create_directories(d);
    Comando("exportar efd-contribuicoes --empresa 1 --inicio 2024-03-01 --fim 2024-03-31 --pasta " +
            teste::EmAspasShell(d.string()));
    std::ifstream f(d / "SPED_CONTRIBUICOES_000001_032024.txt", std::ios::binary);
    std::stringstream b;
    b << f.rdbuf();
    return b.str();
  }
  // The month assessed and its file exported (prVez names the folder), checked against the
  // layout's structure and the validator's content rules.
  std::string ApuraEExporta(int prVez) {
    Comando("apurar pis-cofins --empresa 1 --inicio 2024-03-01 --fim 2024-03-31");
    const std::string a = Exporta(prVez);
    EXPECT_FALSE(a.empty());
    EXPECT_EQ(teste::ProblemasEstruturaEfdContribuicoes(a), std::vector<std::string>{});
    EXPECT_EQ(teste::ProblemasConteudoEfdContribuicoes(a), std::vector<std::string>{});
    return a;
  }
};

TEST_F(EfdContribuicoesParticipantes, EachEstablishmentDeclaresExactlyTheParticipantsItsRegistersName) {
  CriaBanco("participantes.fdb");
  Comando("empresa criar --codigo 1 --nome Matriz --cnpj " + std::string(cEmpresa) +
          " --uf SP --municipio 3550308 --regime real");
  Comando("empresa criar --codigo 11 --nome Filial --cnpj " + std::string(cFilial) +
          " --uf SP --municipio 3550308 --regime real --matriz 1");
  for (const char* e : {"1", "11"})
    Comando(std::string("empresa sped-contribuicoes --codigo ") + e +
            " --desde 202401 --incidencia 1 --criterio 3 --natureza-pj 00 --atividade 2");

  // The head office buys 1.000,00 from the supplier and sells 2.500,00 to the customer; a purchase
  // of 3.200,00 from another supplier is cancelled by its issuer; an NFC-e of 150,00 names its
  // consumer by the CPF, with name and address.
  const fs::path wMatriz = FPasta / "matriz", wCancelamento = FPasta / "cancelamento", wFilial = FPasta / "filial";
  Grava(wMatriz / "c101.xml", TextoNota(Nota(101, cFornecedor, cEmpresa, {Linha(100000)})));
  TNota v = Nota(501, cEmpresa, cCliente, {Linha(200000), Linha(50000)});
  v.Linhas[0].Frete = 3000;
  Grava(wMatriz / "v501.xml", TextoNota(v));
  Grava(wMatriz / "x103.xml", TextoNota(Nota(103, cFornecedorCancelado, cEmpresa, {Linha(320000)})));
  Grava(wCancelamento / "x103-cancelamento.xml", TextoCancelamento(cFornecedorCancelado, 103));
  TNota k = Nota(601, cEmpresa, cConsumidor, {Linha(15000)});
  k.Modelo = 65;
  k.ConsumidorFinal = true;
  k.AVista = true;
  Grava(wMatriz / "nfce601.xml", TextoNota(k));
  // The branch sells 1.200,00 to the same customer and buys 800,00 from the same supplier.
  Grava(wFilial / "v801.xml", TextoNota(Nota(801, cFilial, cCliente, {Linha(120000)})));
  Grava(wFilial / "c802.xml", TextoNota(Nota(802, cFornecedor, cFilial, {Linha(80000)})));

  Comando("importar nfe --empresa 1 " + teste::EmAspasShell(wMatriz.string()));
  Comando("importar nfe --empresa 1 " + teste::EmAspasShell(wCancelamento.string()));
  Comando("importar nfe --empresa 11 " + teste::EmAspasShell(wFilial.string()));
  ConfereLivros("importar nfe");
  // The cancelled purchase and the NFC-e keep their participants in the database.
  EXPECT_EQ(Linhas("select e.BDNUMDOCINI, coalesce(e.BDCODSITNF, 0), t.BDCGCTER from OKA_EMP_TMOVENT e join TTERCEIRO t"
                   " on (t.BDCODTER = e.BDCODTER) where e.BDCODEMP = 1 and e.BDNUMDOCINI = '103'"),
            std::vector<std::string>{"103|2|27.865.757/0001-02"});
  EXPECT_EQ(Linhas("select s.BDMODELO, t.BDCGCTER from OKA_EMP_TMOVSAI s join TTERCEIRO t on (t.BDCODTER ="
                   " s.BDCODTER) where s.BDCODEMP = 1 and s.BDNUMDOCINI = '601'"),
            std::vector<std::string>{"65|529.982.247-25"});

  std::string wPrimeiro;
  for (int wVez : {1, 2}) {
    SCOPED_TRACE("vez " + std::to_string(wVez));
    const std::string a = ApuraEExporta(wVez);
    ASSERT_FALSE(a.empty());
    // The documents the head office's C010 holds: the cancelled purchase identified only, the
    // NFC-e without participant.
    std::map<std::string, std::vector<std::string>> wC100;
    std::map<std::string, std::set<std::string>> w0150;
    std::string wEstab;
    for (const std::string& l : teste::LinhasEfd(a)) {
      const auto c = teste::CamposEfd(l);
      if (c.size() < 3) continue;
      if (c[1] == "0140" || c[1] == "C010") wEstab = c[1] == "0140" ? c[4] : c[2];
      if (c[1] == "C100") wC100[wEstab].push_back(c[8] + " " + c[5] + " " + c[6] + " [" + c[4] + "]");
      if (c[1] == "0150") w0150[wEstab].insert(c[5] + c[6]);
    }
    ASSERT_EQ(wC100[cEmpresa].size(), 4u) << a;
    std::set<std::string> wSemParticipante;
    for (const std::string& d : wC100[cEmpresa])
      if (d.substr(d.size() - 2) == "[]") wSemParticipante.insert(d);
    EXPECT_EQ(wSemParticipante, (std::set<std::string>{"103 55 02 []", "601 65 00 []"})) << a;
    // Per establishment, the 0150 set is the set the registers name; by CNPJ, the supplier and the
    // customer under each, never the cancelled note's supplier nor the consumer.
    const auto p = teste::ParticipantesEfdContribuicoes(a);
    ASSERT_EQ(p.size(), 2u) << a;
    for (const auto& [wCNPJ, e] : p) {
      SCOPED_TRACE(wCNPJ);
      EXPECT_EQ(e.Declarados, e.Citados) << a;
      EXPECT_EQ(e.Citados.size(), 2u) << a;
    }
    EXPECT_EQ(w0150[cEmpresa], (std::set<std::string>{cFornecedor, cCliente})) << a;
    EXPECT_EQ(w0150[cFilial], (std::set<std::string>{cFornecedor, cCliente})) << a;
    EXPECT_EQ(Valor("select count(*) from TEXPORTACAO_SPED"), 0);
    ConfereLivros("exportar efd-contribuicoes");
    if (wVez == 1) wPrimeiro = a;
    else EXPECT_EQ(a, wPrimeiro);
  }
}

// The company's own EFD ICMS/IPI month, as its previous system wrote it: an NF-e of 1.000,00 bought
// from the supplier F1 and a loose note (model 1B, no key) of 2.345,67 bought from the supplier F2,
// both with credit (CST 50).
std::vector<std::string> ArquivoNotaAvulsa() {
  std::vector<std::string> w = {
      "|0000|017|0|01032024|31032024|COMERCIO|" + std::string(cEmpresa) + "||SP|123|3550308||A|1|",
      "|0001|0|",
      "|0150|F1|FORNECEDOR LTDA|01058|" + std::string(cFornecedor) + "||111|3550308||RUA B|2||CENTRO|",
      "|0150|F2|PRODUTOR RURAL LTDA|01058|" + std::string(cFornecedorCancelado) + "||112|3550308||RUA C|3||CENTRO|",
      "|0190|UN|UNIDADE|",
      "|0200|P1|CADERNO|||UN|00|48202000||||",
      "|0990|7|",
      "|C001|0|",
      "|C100|0|1|F1|55|00|1|101|35240398765432000198550010000001011000001016|05032024|06032024|1000,00|0|0,00|0,00|"
      "1000,00|0|0,00|0,00|0,00|1000,00|180,00|0,00|0,00|0,00|16,50|76,00|0,00|0,00|",
      "|C170|1|P1|CADERNO|10|UN|1000,00|0,00|0|000|1102|1101|1000,00|18,00|180,00|0,00|0,00|0,00|0|||0,00|0,00|0,00|50|"
      "1000,00|1,65|||16,50|50|1000,00|7,60|||76,00||",
      "|C190|000|1102|18,00|1000,00|1000,00|180,00|0,00|0,00|0,00|0,00||",
      "|C100|0|1|F2|1B|00|1|702||07032024|08032024|2345,67|0|0,00|0,00|2345,67|0|0,00|0,00|0,00|2345,67|422,22|0,00|"
      "0,00|0,00|38,70|178,27|0,00|0,00|",
      "|C170|1|P1|CADERNO|20|UN|2345,67|0,00|0|000|1102|1101|2345,67|18,00|422,22|0,00|0,00|0,00|0|||0,00|0,00|0,00|50|"
      "2345,67|1,65|||38,70|50|2345,67|7,60|||178,27||",
      "|C190|000|1102|18,00|2345,67|2345,67|422,22|0,00|0,00|0,00|0,00||"};
  w.push_back("|C990|" + std::to_string(w.size() - 6) + "|");
  w.push_back("|9999|" + std::to_string(w.size() + 1) + "|");
  return w;
}

// A loose note (model 1B) bought with credit, stored by "importar sped": its C100 comes out as model
// 1B with its C170, beside the NF-e, so that its supplier's 0150 is named by a register and the
// credit of block M (M105) is the sum of the C170 of both; twice the same file.
TEST_F(EfdContribuicoesParticipantes, ALooseNoteOfModel1BComesOutInC100AndNamesItsParticipant) {
  CriaBanco("avulsa.fdb");
  Comando("empresa criar --codigo 1 --nome Comercio --cnpj " + std::string(cEmpresa) +
          " --uf SP --municipio 3550308 --regime real");
  Comando("empresa sped-contribuicoes --codigo 1 --desde 202401 --incidencia 1 --criterio 3 --natureza-pj 00 --atividade 2");
  Comando("importar sped --empresa 1 " + teste::EmAspasShell(GravaLinhas("efd.txt", ArquivoNotaAvulsa())));
  ConfereLivros("importar sped");
  EXPECT_EQ(Linhas("select BDNUMDOCINI, BDMODELO from OKA_EMP_TMOVENT where BDCODEMP = 1 order by 1"),
            (std::vector<std::string>{"101|55", "702|100"}));
  std::string wPrimeiro;
  for (int wVez : {1, 2}) {
    SCOPED_TRACE("vez " + std::to_string(wVez));
    const std::string a = ApuraEExporta(wVez);
    ASSERT_FALSE(a.empty());
    // Number, model and the PIS base of each C100's C170; the participants declared and named.
    std::vector<std::string> w;
    for (const std::string& l : teste::LinhasEfd(a)) {
      const auto c = teste::CamposEfd(l);
      if (c.size() < 3) continue;
      if (c[1] == "C100") w.push_back(c[8] + " " + c[5]);
      if (c[1] == "C170") w.back() += " " + c[26];
    }
    EXPECT_EQ(w, (std::vector<std::string>{"101 55 1000,00", "702 1B 2345,67"})) << a;
    const auto p = teste::ParticipantesEfdContribuicoes(a);
    ASSERT_EQ(p.size(), 1u) << a;
    EXPECT_EQ(p.begin()->second.Declarados, p.begin()->second.Citados) << a;
    EXPECT_EQ(p.begin()->second.Citados.size(), 2u) << a;
    ConfereLivros("exportar efd-contribuicoes");
    if (wVez == 1) wPrimeiro = a;
    else EXPECT_EQ(a, wPrimeiro);
  }
}

}  // namespace EfdContribuicoesParticipantesComandoTest_
}  // namespace escrita
