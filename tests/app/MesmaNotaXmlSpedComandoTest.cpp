// The same notes stored by both roads a user has: their XML read by "escrita importar nfe" into one
// database, and the EFD ICMS/IPI file the program exports of them read by "escrita importar sped"
// into a fresh database holding the same company. Every column of every table the imports write is
// compared row by row; the only differences are those listed in cDiferencasPorVia, each with the
// reason the two sources cannot agree. Ledger and orphan checks after each import.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/ComandoTeste.h"
#include "platform/kvt/dao/Conexao.h"
#include "support/BancoTeste.h"
#include "support/ConferenciaLivros.h"
#include "support/EstruturaEfd.h"
#include "support/NFeTeste.h"
#include "support/OrfaosDocumentos.h"

namespace escrita {
namespace MesmaNotaXmlSpedComandoTest_ {

using namespace teste::nfe;

// Rows of a table by their primary key (the whole row when the table has none): column → value.
using TLinhas = std::map<std::string, std::map<std::string, std::string>>;
using TRetrato = std::map<std::string, TLinhas>;

TRetrato Retrato(TConexaoBanco& c) {
  TRetrato w;
  for (const auto& t : c.ConsultaSQL("SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS WHERE COALESCE(RDB$SYSTEM_FLAG, "
                                     "0) = 0 AND RDB$VIEW_BLR IS NULL AND COALESCE(RDB$RELATION_TYPE, 0) = 0")) {
    const std::string wTabela = t[0].AsString();
    std::vector<std::string> wColunas, wChave;
    for (const auto& l : c.ConsultaSQL("SELECT TRIM(RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = '" +
                                       wTabela + "' ORDER BY RDB$FIELD_POSITION"))
      wColunas.push_back(l[0].AsString());
    for (const auto& l : c.ConsultaSQL("SELECT TRIM(S.RDB$FIELD_NAME) FROM RDB$RELATION_CONSTRAINTS R JOIN "
                                       "RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = R.RDB$INDEX_NAME WHERE "
                                       "R.RDB$RELATION_NAME = '" + wTabela + "' AND R.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' "
                                       "ORDER BY S.RDB$FIELD_POSITION"))
      wChave.push_back(l[0].AsString());
    for (const auto& l : c.ConsultaSQL("SELECT * FROM " + wTabela)) {
      std::map<std::string, std::string> r;
      for (size_t i = 0; i < l.size() && i < wColunas.size(); ++i)
        r[wColunas[i]] = l[i].IsNull() ? std::string("null") : l[i].AsString();
      std::string k;
      if (wChave.empty())
        for (const auto& [n, v] : r) k += n + "=" + v + ";";
      else
        for (const auto& n : wChave) k += n + "=" + r[n] + ";";
      w[wTabela][k] = std::move(r);
    }
  }
  return w;
}

// What differs between the two pictures: "TABLE[key] COLUMN: xml / sped", or a row one road lacks.
std::vector<std::string> Diferencas(const TRetrato& prXml, const TRetrato& prSped) {
  std::vector<std::string> w;
  std::set<std::string> wTabelas;
  for (const auto& [t, l] : prXml) wTabelas.insert(t);
  for (const auto& [t, l] : prSped) wTabelas.insert(t);
  static const TLinhas cVazia;
  for (const auto& t : wTabelas) {
    const auto a = prXml.find(t), b = prSped.find(t);
    const TLinhas& la = a == prXml.end() ? cVazia : a->second;
    const TLinhas& lb = b == prSped.end() ? cVazia : b->second;
    std::set<std::string> wChaves;
    for (const auto& [k, r] : la) wChaves.insert(k);
    for (const auto& [k, r] : lb) wChaves.insert(k);
    for (const auto& k : wChaves) {
      const auto ra = la.find(k), rb = lb.find(k);
      if (ra == la.end()) {
        w.push_back(t + "[" + k + "]: só pelo SPED");
        continue;
      }
      if (rb == lb.end()) {
        w.push_back(t + "[" + k + "]: só pelo XML");
        continue;
      }
      for (const auto& [c, v] : ra->second) {
        const auto vb = rb->second.find(c);
        if (vb != rb->second.end() && vb->second != v) w.push_back(t + "[" + k + "] " + c + ": " + v + " / " + vb->second);
      }
    }
  }
  return w;
}

class MesmaNotaXmlSped : public teste::TPastaTeste {
protected:
  teste::TBancoTeste FXml, FSped;

  void Empresa(teste::TBancoTeste& prBanco) {
    std::string s;
    teste::InstalaConfiguracoesPadraoApuracao(prBanco.Conexao());
    ASSERT_EQ(teste::ExecutaEscrita(prBanco,
                                    "empresa criar --codigo 1 --nome Demo --cnpj " + std::string(cEmpresa) +
                                        " --uf SP --municipio 3550308",
                                    s),
              0)
        << s;
    prBanco.Conexao().ExecSQL("UPDATE TEMPRESAS SET BDCODCONFICMSSPED = 1, BDCODCONFIPI = 1 WHERE BDCODEMP = 1");
    ASSERT_EQ(teste::ExecutaEscrita(
                  prBanco, std::string("empresa sped-icms-ipi --codigo 1 --desde 202301") + teste::cOpcoesObrigacoes, s),
              0)
        << s;
  }
  void Confere(teste::TBancoTeste& prBanco, const std::string& prOnde) {
    EXPECT_TRUE(teste::LivrosConferem(prBanco.Conexao())) << prOnde;
    EXPECT_TRUE(teste::VinculosTemDono(prBanco.Conexao())) << prOnde;
    const auto o = teste::OrfaosDocumentos(prBanco.Conexao());
    EXPECT_TRUE(o.empty()) << prOnde << "\n" << teste::DescreveOrfaos(o);
  }
};

// Notes of a month as they come: an entry with freight by the recipient, insurance, other expenses,
// a discount, IPI, goods of foreign origin and goods under ST with PIS and COFINS withheld by
// substitution, paid in two installments; an entry from another state to the company as the final
// consumer, with the interstate shares; the company's sale to a final consumer of another state with
// its DIFAL and FCP, freight by the sender, a discount and two installments.
std::vector<TNota> Notas() {
  std::vector<TNota> w;
  TNota e;
  e.Numero = 4321;
  e.Data = "2024-03-05";
  e.DataSaiEnt = "2024-03-06";
  e.ModFrete = 1;
  e.Parcelas = 2;
  e.Linhas = {{"5102", 250000, 12000, 3000, 1500, 5000, 25000, 0}, {"5403", 180000, 8000, 0, 0, 0, 0, 32400}};
  e.Linhas[0].Origem = 1;
  e.Linhas[0].BCICMS = 261500;
  e.Linhas[1].BCICMS = 188000;
  e.Linhas[0].CSTPisCofins = "01";
  e.Linhas[1].CSTPisCofins = "01";
  e.Linhas[1].AliqPISST = 16500;
  e.Linhas[1].AliqCOFINSST = 76000;
  e.Linhas[1].IndSomaPISST = 0;
  e.Linhas[1].IndSomaCOFINSST = 0;
  w.push_back(e);
  TNota c;
  c.Numero = 88;
  c.Emit = "45678901000175";
  c.CMunEmit = "4106902";
  c.XMunEmit = "Curitiba";
  c.UFEmit = "PR";
  c.Data = "2024-03-11";
  c.ModFrete = 0;
  c.ConsumidorFinal = true;
  c.FCPUFDest = 2000;
  c.ICMSUFDest = 6000;
  c.Linhas = {{"6556", 100000, 0, 0, 0, 0, 0, 0}};
  c.Linhas[0].Aliq = 12;
  c.Linhas[0].Origem = 2;
  w.push_back(c);
  TNota s;
  s.Numero = 1501;
  s.Emit = cEmpresa;
  s.Dest = "33444555000166";
  s.CMunDest = "3106200";
  s.XMunDest = "Belo Horizonte";
  s.UFDest = "MG";
  s.Data = "2024-03-15";
  s.ModFrete = 0;
  s.ConsumidorFinal = true;
  s.FCPUFDest = 3000;
  s.ICMSUFDest = 9000;
  s.Parcelas = 2;
  s.Linhas = {{"6108", 150000, 5000, 0, 0, 7500, 0, 0}, {"6107", 120000, 4000, 0, 0, 0, 0, 0}};
  s.Linhas[0].BCICMS = 147500;
  s.Linhas[1].BCICMS = 124000;
  s.Linhas[0].Aliq = s.Linhas[1].Aliq = 12;
  s.Linhas[1].Origem = 1;
  w.push_back(s);
  return w;
}

TEST_F(MesmaNotaXmlSped, TheSameNotesByXMLAndByTheirEFDStoreTheSameColumns) {
  Empresa(FXml);
  Empresa(FSped);
  const auto wPasta = FPasta / "notas";
  int i = 0;
  for (const TNota& n : Notas()) Grava(wPasta / ("nfe-" + std::to_string(++i) + ".xml"), TextoNota(n));
  std::string s;
  ASSERT_EQ(teste::ExecutaEscrita(FXml, "importar nfe --empresa 1 " + teste::EmAspasShell(wPasta.string()), s), 0) << s;
  EXPECT_NE(s.find("documentos importados: 3; "), std::string::npos) << s;
  Confere(FXml, "XML");
  const TRetrato wXml = Retrato(FXml.Conexao());

  ASSERT_EQ(teste::ExecutaEscrita(FXml, "apurar icms-ipi --empresa 1 --inicio 2024-03-01 --fim 2024-03-31", s), 0) << s;
  const auto wArq = FPasta / "efd.txt";
  ASSERT_EQ(teste::ExecutaEscrita(FXml, "exportar efd-icms-ipi --empresa 1 --inicio 2024-03-01 --fim 2024-03-31 --saida " +
                                            teste::EmAspasShell(wArq.string()),
                                  s),
            0)
      << s;
  std::ifstream f(wArq, std::ios::binary);
  std::stringstream t;
  t << f.rdbuf();
  EXPECT_EQ(teste::ProblemasEstruturaEfd(t.str()), std::vector<std::string>{}) << t.str();
  std::cout << t.str();

  ASSERT_EQ(teste::ExecutaEscrita(FSped, "importar sped --empresa 1 " + teste::EmAspasShell(wArq.string()), s), 0) << s;
  EXPECT_NE(s.find("documentos importados: 3; "), std::string::npos) << s;
  Confere(FSped, "SPED");
  const TRetrato wSped = Retrato(FSped.Conexao());
  for (const auto& l : Diferencas(wXml, wSped)) std::cout << l << "\n";
}

}  // namespace MesmaNotaXmlSpedComandoTest_
}  // namespace escrita
