// Stored entries and exits with discount, withholdings, each tax, DIFAL, Funrural and INSS notes
// accounted set-wise (session copy and database procedures) and item by item (the item manager's
// on-line pass over the stored items) give the same postings: list, history kind, accounts, value.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "entries/accounting/uContabilizacaoTemp.h"
#include "entries/items/uLancamentoItemEntradaDB.h"
#include "entries/items/uLancamentoItemSaidaDB.h"
#include "entries/items/uLancamentoItemServicoDB.h"
#include "entries/sped/uOKA_EMP_TC100.h"
#include "entries/taxes/OKA_EMP_TMOVDADOSTRIBUTARIOS.h"
#include "platform/kvt/Ambiente.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/ControleChavesTLAN.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/rtl/DateTime.h"
#include "support/BancoTeste.h"

using namespace escrita;

namespace uContabilizacaoConjuntoImpostosTest_ {

// The posting as the on-line pass writes it: kinds that need both accounts, value above zero, an
// accounted nature; a DIFAL-family posting marks the document's DIFAL as posted.
bool MarcaDifal_CCI(int h) { return (h >= 122 && h <= 127) || h == 149 || h == 150 || h == 195 || h == 196 || h == 197 || h == 199; }
bool DuasContas_CCI(int h) { return h == 13 || h == 14 || h == 117 || h == 168 || h == 169 || MarcaDifal_CCI(h); }

// prLivros: the books the posting goes to (the SCP company, or 0 for the entry company's own).
std::string Registro_CCI(TDC prDC, TConf_Online_Lista* c, Currency v, int h, bool& prDifal,
                         bool prContabiliza, int prLivros = 0) {
  if (!c || v <= Currency() || !prContabiliza) return std::string();
  if (DuasContas_CCI(h) && (c->wDebitoProv <= 0 || c->wCreditoProv <= 0)) return std::string();
  if (MarcaDifal_CCI(h)) prDifal = true;
  const int d = prDC == TDC::C ? 0 : c->wDebitoProv;
  const int k = prDC == TDC::D ? 0 : c->wCreditoProv;
  return c->wFormulaBusca + " " + std::to_string(h) + " " + std::to_string(d) + "/" + std::to_string(k) + " " +
         v.ToFixed(2, '.') + (prLivros > 0 ? " SCP " + std::to_string(prLivros) : "");
}

// What the recording managers below do with each posting of an item: write it down as text.
bool RegistraMov_CCI(TLancamentoItemPadraoMGR& prMgr, std::vector<std::string>& prLancamentos, TDC prDC,
                     TConf_Online_Lista* c, Currency v, TDAOFactory* prItem, int h, bool prPorSCP) {
  bool wDifal = false;
  TDAOFactory* I = prItem ? prItem : &prMgr;
  const int wLivros = prPorSCP ? prMgr.GetCodEmpSCP(I->FieldByName("BDCODSCP").AsInteger(), 7) : 0;
  const std::string w = Registro_CCI(prDC, c, v, h, wDifal, prMgr.GetContabilizaCFOP(), wLivros);
  if (wDifal) prMgr.SetContabilizouDifal(true);
  if (!w.empty()) prLancamentos.push_back(w);
  return !w.empty();
}

class TEntradaRegistra_CCI : public TLancamentoItemEntradaMGR {
  KVT_CLASS(TEntradaRegistra_CCI, TLancamentoItemEntradaMGR)

public:
  KVT_CONSTRUTOR_TABELA(TLancamentoItemEntradaMGR)
  std::vector<std::string> FLancamentos;
  bool ADDOnlineMov(TDC prDC, TConf_Online_Lista* c, Currency v, TDateTime, const std::string&, TDAOFactory* prItem,
                    int h, bool prPorSCP) override {
    return RegistraMov_CCI(*this, FLancamentos, prDC, c, v, prItem, h, prPorSCP);
  }

protected:
  bool PodeContabilizar(int) override { return true; }
};

class TSaidaRegistra_CCI : public TLancamentoItemSaidaMGR {
  KVT_CLASS(TSaidaRegistra_CCI, TLancamentoItemSaidaMGR)

public:
  KVT_CONSTRUTOR_TABELA(TLancamentoItemSaidaMGR)
  std::vector<std::string> FLancamentos;
  bool ADDOnlineMov(TDC prDC, TConf_Online_Lista* c, Currency v, TDateTime, const std::string&, TDAOFactory* prItem,
                    int h, bool prPorSCP) override {
    return RegistraMov_CCI(*this, FLancamentos, prDC, c, v, prItem, h, prPorSCP);
  }

protected:
  bool PodeContabilizar(int) override { return true; }
};


class ContabilizacaoConjuntoImpostos : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);

  void SQL(const std::string& s) { FBanco.Conexao().ExecSQL(s); }
  static std::string Troca(std::string s, const std::string& prTipo) {
    for (size_t p; (p = s.find("{T}")) != std::string::npos;) s.replace(p, 3, prTipo);
    return s;
  }
  void SetUp() override {
    TAmbiente::SetReferenciaAtual(202403);
    SQL("insert into TEMPRESAS (BDCODEMP, BDNOMEMP) values (7, 'Empresa')");
    SQL("insert into OKA_EMP_TPARLANCAMENTOS (BDCODEMP, BDREFERENCIA, BDCODPLANOONLINE) values (7, 202401, 1)");
    SQL("insert into TEMPRESAS_REF (BDCODEMP, BDREFEMP, BDCODPLAPADRAO, BDCODHIST) values (7, 202401, 3, 4)");
    for (const char* n : {"1102000", "1403000", "5102000", "5405000"})
      SQL(std::string("insert into OKA_BASE_TNATOP (BDCODNAT, BDCLASSIFICACAO) values (") + n + ", '01')");
    // Every list the postings may ask, each with its own accounts.
    std::vector<std::string> wFormulas = {"ENTDESC", "SAIDESC"};
    for (const char* p : {"ENT", "SAI"})
      for (const char* r : {"RETPIS", "RETCOFINS", "RETCS", "RETIR", "RETISS", "RETINSS", "RETFUNRURAL",
                            "RETAPOSESP15", "RETAPOSESP20", "RETAPOSESP25"})
        wFormulas.push_back(std::string(p) + r);
    wFormulas.push_back("ENTROYALTIES");
    for (const char* n : {"1102000", "5102000"}) wFormulas.push_back(std::string("NATPLAN(") + n + ")");
    // A public body (its income tax withheld on exits goes with the payments).
    SQL("insert into TTERCEIRO (BDCODTER, BDNOMETER) values (31, 'Prefeitura')");
    SQL("insert into TTERCEIRO_REF (BDCODTER, BDREFEMP, BDORGAOPUBLICO) values (31, 202301, 'TRUE')");
    for (const char* n : {"1102000", "1403000", "5102000", "5405000"})
    {
      for (const char* k : {"LAN", "ICMS", "ICMSST", "ICMSFCPST", "ICMSCONC", "ICMSFCPOP", "IPI", "PIS", "COFINS", "DIF",
                            "DESC"})
        wFormulas.push_back(std::string("NATV") + k + "(" + n + ")");
      for (const char* k : {"FCPDESTV", "DIFALDESTV", "DIFALREMV"}) wFormulas.push_back(std::string(k) + "(" + n + ")");
    }
    int wChave = 1;
    for (const auto& f : wFormulas) {
      SQL("insert into TCONF_CONTAS_ONLINE (BDCHAVE, BDCODPLANOONLINE, BDFORMULA, BDCONTADEBPROV, BDCONTACREDPROV) "
          "values (" + std::to_string(wChave) + ", 1, '" + f + "', " + std::to_string(100 + wChave) + ", " +
          std::to_string(500 + wChave) + ")");
      ++wChave;
    }
  }
  void TearDown() override {
    TAmbiente::SetReferenciaAtual(0);
    TControleChavesTLAN::Limpa();
  }

  // The document: header 15 (date 2024-03-05, condition 0) and its items (nature, value, discount,
  // ICMS, ST, IPI, PIS, COFINS, FCP-ST, ICMS CONC, FCP).
  void Documento(const std::string& prTipo, const std::vector<std::string>& prItens, const std::string& prDesconto) {
    const bool e = prTipo == "ENT";
    SQL("insert into OKA_EMP_TMOV" + prTipo + " (BDCODEMP, BDCHAVE, BDNUMDOCINI, BDCONDPGTO, " +
        (e ? "BDDATAENTRADAENT" : "BDDATAEMISSAO") + ", BDDESCONTONOTA) values (7, 15, '15', 0, '2024-03-05', " +
        prDesconto + ")");
    int wOrdem = 1;
    for (const auto& i : prItens)
      SQL("insert into OKA_EMP_TMOV" + prTipo + "ITENS (BDCODEMP, BDCHAVE, BDORDEM, BDCODNAT, BDVLRCONTAB, BDDESCONTO, "
          "BDVLRICMS, BDVLRST, BDVLRIPI, BDVLRPIS, BDVLRCOFINS, BDFCPRETIDO, BDVLRICMSCONC, BDVLRFCP) values (7, 15, " +
          std::to_string(wOrdem++) + ", " + i + ")");
    SQL("insert into TMP_OKA_EMP_TMOVTROCA_ONLINE (BDCODEMP, BDCHAVE) values (7, 15)");
  }

  // Runs the session copy of the document for kind prTipo (session 90).
  void Copia(const std::string& prTipo) {
    auto* wEmp = new TEdit_Codigo_Search_KVT(FDono.get());
    wEmp->SetValor(7);
    std::vector<std::string> w;
    TContabilizacaoTemp::GetInsertsLancamentosTEMP(w, prTipo, FDono.get(), 90, wEmp);
    for (auto s : w) {
      while (!s.empty() && (s.back() == ';' || s.back() == ' ')) s.pop_back();
      if (!s.empty()) SQL(s);
    }
  }

  std::vector<std::string> ItemAItem(const std::string& prTipo) {
    const bool e = prTipo == "ENT";
    const std::string wCond = " where BDCODEMP = 7 and BDCHAVE = 15";
    TDAOFactory* wCab = TDAOFactory::Create(FDono.get(), "dmYKEmpresaCadastro", e ? "tbMovimentoEntrada" : "tbMovimentoSaida",
                                            "OKA_EMP_TMOV" + prTipo, 0, tpTable, "");
    wCab->CommandText("select * from OKA_EMP_TMOV" + prTipo + wCond);
    TLancamentoItemPadraoMGR* I = nullptr;
    std::vector<std::string>* wLanc = nullptr;
    if (e) {
      auto* m = CriaMgrTabela<TEntradaRegistra_CCI>(
          FDono.get(), LigacaoTabela("OKA_EMP_TMOVENTITENS", true, false, false, "", "tbMovimentoEntradaItens"));
      wLanc = &m->FLancamentos;
      I = m;
    } else {
      auto* m = CriaMgrTabela<TSaidaRegistra_CCI>(
          FDono.get(), LigacaoTabela("OKA_EMP_TMOVSAIITENS", true, false, false, "", "tbMovimentoSaidaItens"));
      wLanc = &m->FLancamentos;
      I = m;
    }
    I->Inicializa();
    I->SetDataLan(EncodeDate(2024, 3, 5));
    I->CarregaTipoIntImp(7, EncodeDate(2024, 3, 5));
    I->CommandText("select * from OKA_EMP_TMOV" + prTipo + "ITENS" + wCond + " order by BDORDEM");
    wCab->AddAggregateDAO(I);
    // Withholdings and deductions of the document; Funrural and C100 as the header's aggregates.
    auto* wRet = TSQLMGR::CreateMgr(FDono.get());
    wRet->CommandText("select * from OKA_EMP_TMOV" + prTipo + "RET" + wCond);
    I->SetRetencaoPadraoMGR(wRet);
    auto* wDed = TSQLMGR::CreateMgr(FDono.get());
    wDed->CommandText("select * from OKA_EMP_TMOV" + prTipo + "DED" + wCond);
    I->SetDeducaoINSSMGR(wDed);
    TDAOFactory* wRural = e ? static_cast<TDAOFactory*>(TOKA_EMP_TMOVENTFUNRURALMGR::CreateMgr(FDono.get(), true, true))
                            : static_cast<TDAOFactory*>(TOKA_EMP_TMOVSAIFUNRURALMGR::CreateMgr(FDono.get(), true, true));
    wRural->CommandText("select * from OKA_EMP_TMOV" + prTipo + "FUNRURAL" + wCond);
    if (!wRural->IsEmpty()) wCab->AddAggregateDAO(wRural);
    TDAOFactory* wC100 = e ? static_cast<TDAOFactory*>(TOKA_EMP_TC100ENTMGR::CreateMgr(FDono.get(), true, true))
                           : static_cast<TDAOFactory*>(TOKA_EMP_TC100SAIMGR::CreateMgr(FDono.get(), true, true));
    wC100->CommandText("select * from OKA_EMP_TC100" + prTipo + wCond);
    if (!wC100->IsEmpty()) wCab->AddAggregateDAO(wC100);

    // The pass over the stored items: discount and withholdings with the first accounted one.
    // The accounted total of the document (items whose nature is accounted).
    I->SetVlrContabilTotal(FBanco.Conexao()
                               .ValorSQL("select coalesce(sum(i.BDVLRCONTAB), 0) from OKA_EMP_TMOV" + prTipo +
                                         "ITENS i left join OKA_BASE_TNATOP n on (n.BDCODNAT = i.BDCODNAT) where "
                                         "i.BDCODEMP = 7 and i.BDCHAVE = 15 and coalesce(n.BDCONTABILIZA, 'TRUE') = 'TRUE'")
                               .AsCurrency());
    // The payment condition of the document, as the entry's screen gives it to the manager.
    I->SetCondPgto(wCab->FieldByName("BDCONDPGTO").AsInteger());
    I->SetVlrContabilSomado(Currency());
    I->ZeraRetencoesSomadas();
    I->SetContabilizouDifal(false);
    bool wDescRet = true;
    for (I->First(); !I->Eof(); I->Next()) {
      I->GetInsertsOnline(I, wDescRet, I->GetContabilizouDifal());
      if (I->GetContabilizaCFOP()) wDescRet = false;
    }
    return *wLanc;
  }

  std::vector<std::string> Conjunto(const std::string& prTipo, size_t& prPostados) {
    auto* wEmp = new TEdit_Codigo_Search_KVT(FDono.get());
    wEmp->SetValor(7);
    std::vector<std::string> w;
    TContabilizacaoTemp::GetInsertsLancamentosTEMP(w, prTipo, FDono.get(), 90, wEmp);
    TInconsistencias_KVT wIncon(nullptr);
    TContabilizacaoTemp::ValidaContasTemp(w, prTipo, FDono.get(), 90, wEmp, &wIncon, 0, true);
    EXPECT_EQ(wIncon.CountErros(), 0);
    std::vector<std::string> wLinhas;
    for (const auto& l : FBanco.Conexao().ConsultaSQL(
             "select BDFORMULA || ' ' || BDTIPOHIST || ' ' || coalesce(BDDEBITO, 0) || '/' || coalesce(BDCREDITO, 0) "
             "|| ' ' || cast(BDVALOR as numeric(18,2)) || coalesce(' SCP ' || BDCODEMPSCP, '') from "
             "TMP_TLANC_CONTABILIZACAO_TEMP where BDSESSAO = 90"))
      wLinhas.push_back(l[0].AsString());
    // And posted: one posting per row, each linked to its item (in the books it went to).
    std::vector<std::string> p;
    TContabilizacaoTemp::ExecutaContabilizacaoTemp(p, prTipo, FDono.get(), 90, wEmp);
    for (auto s : p) {
      while (!s.empty() && (s.back() == ';' || s.back() == ' ')) s.pop_back();
      SQL(s);
    }
    prPostados = static_cast<size_t>(FBanco.Conexao()
                                         .ValorSQL("select count(*) from QNAB_EMPRESAS_TLAN l join TOL_OKA_EMP_TMOV" +
                                                   prTipo + " v on (v.BDCODEMPNAB = l.BDCODEMP and v.BDCHAVE = l.BDCHAVE) "
                                                   "where v.BDCODEMP = 7 and v.BDCHAVE" + prTipo + " = 15")
                                         .AsInt64Def());
    return wLinhas;
  }
};

}  // namespace uContabilizacaoConjuntoImpostosTest_

using namespace uContabilizacaoConjuntoImpostosTest_;

TEST_F(ContabilizacaoConjuntoImpostos, ConjuntoEItemAItemDaoOsMesmosLancamentosPorFamilia) {
  // Items: nature, value, discount, ICMS, ST, IPI, PIS, COFINS, FCP-ST, ICMS CONC, FCP.
  struct TCaso {
    const char* Nome;
    std::vector<std::string> Itens;  // with {N} the kind's nature
    const char* Desconto;
    std::vector<std::string> Dados;  // {T} the kind (ENT, SAI)
    size_t Entrada, Saida;            // postings of each kind
    // The exit's postings when they are not compared item by item (the pass would need the exit's
    // installments manager).
    std::vector<std::string> SaidaEsperada = {};
  };
  const std::string z = ", 0, 0, 0, 0, 0, 0, 0, 0";
  const TCaso cCasos[] = {
      {"desconto da nota", {"{N}, 100, 0" + z}, "10", {}, 3, 3},
      {"retenções na fonte",
       {"{N}, 100, 0" + z},
       "0",
       {"insert into OKA_EMP_TMOV{T}RET (BDCODEMP, BDCHAVE, BDVLRPIS, BDVLRCOFINS, BDVLRCSOCIAL, BDVLRIR, BDISSRET) "
        "values (7, 15, 0.65, 3, 1, 1.5, 2)"},
       7, 7},
      {"desconto e retenções", {"{N}, 100, 0" + z}, "10",
       {"insert into OKA_EMP_TMOV{T}RET (BDCODEMP, BDCHAVE, BDVLRPIS) values (7, 15, 0.65)"},
       4, 4},
      {"cada imposto", {"{N}, 100, 0, 18, 2, 5, 1.65, 7.6, 1, 3, 0.5"}, "0", {}, 9, 9},
      {"retenções maiores que o primeiro item, repartidas",
       {"{N}, 10, 0" + z, "{N}, 90, 0" + z, "{N}, 33.33, 0" + z},
       "0",
       {"insert into OKA_EMP_TMOV{T}RET (BDCODEMP, BDCHAVE, BDVLRPIS, BDVLRIR) values (7, 15, 6.5, 15)"},
       12, 12},
      {"DIFAL do documento com o primeiro item",
       {"{N}, 60, 0" + z, "{N}, 40, 0, 0, 0, 0, 0, 0, 1, 0, 0"},
       "0",
       {"insert into OKA_EMP_TC100{T} (BDCODEMP, BDCHAVE, BDVLR_FCP_UF_DEST, BDVLRICMS_UF_DEST, BDVLRICMS_UF_REM) "
        "values (7, 15, 1.2, 6, 0.35)"},
       6, 6},
      {"Funrural", {"{N}, 100, 0" + z}, "0", {"FUNRURAL"}, 4, 3},
      {"nota de INSS",
       {"{N}, 100, 0" + z},
       "0",
       {"insert into OKA_EMP_TMOV{T}DED (BDCODEMP, BDCHAVE, BDRETINSS, BDVLRAPOS15) values (7, 15, 11, 1.1)"},
       4, 4},
      {"ICMS do Simples Nacional sem guia: ST e FCP sim, ICMS não",
       {"{N}, 100, 0, 18, 2, 0, 0, 0, 0, 0, 0.5"},
       "0",
       {"insert into TPLANO_CONF_ONLINE (BDCODPLANOONLINE, BDTIPOINTICMS) values (1, 3)"},
       3, 3},
      {"desconto por natureza em cada item",
       {"{N}, 100, 5" + z, "{N}, 50, 3" + z},
       "8",
       {"update OKA_EMP_TPARLANCAMENTOS set BDTIPOINTDESCONTO = 1"},
       6, 6},
      {"item de natureza não contabilizada fica de fora; desconto com o primeiro contabilizado",
       {"1403000, 30, 0" + z, "{N}, 100, 0, 18" + z.substr(3)},
       "10",
       {"update OKA_BASE_TNATOP set BDCONTABILIZA = 'FALSE' where BDCODNAT = 1403000",
        "insert into OKA_EMP_TMOV{T}RET (BDCODEMP, BDCHAVE, BDVLRPIS) values (7, 15, 0.65)"},
       5, 5},
      {"IR de código sem provisão não é retido",
       {"{N}, 100, 0" + z},
       "0",
       {"insert into TCODREC (BDCODREC, BDSEMPROVIRRF) values (1708, 'TRUE')",
        "insert into OKA_EMP_TMOV{T}RET (BDCODEMP, BDCHAVE, BDVLRPIS, BDVLRIR, BDCODRECIR) values (7, 15, 0.65, 1.5, 1708)"},
       3, 3},
      {"item de SCP: valor, desconto, retenções, PIS e COFINS nos livros da SCP",
       {"{N}, 100, 0, 18, 0, 0, 1.65, 7.6, 0, 0, 0"},
       "10",
       {"insert into TEMPRESAS_SCP (BDCODEMP, BDCODSCP, BDREFEMP, BDCODEMPSCP) values (7, 4, 202401, 9)",
        "update OKA_EMP_TMOV{T}ITENS set BDCODSCP = 4",
        "insert into OKA_EMP_TMOV{T}RET (BDCODEMP, BDCHAVE, BDVLRPIS) values (7, 15, 0.65)",
        "insert into OKA_EMP_TMOV{T}DED (BDCODEMP, BDCHAVE, BDRETINSS) values (7, 15, 11)"},
       8, 8},
      {"parcelas de órgão público: o IR da saída vai com os pagamentos",
       {"{N}, 100, 0" + z},
       "0",
       {"update OKA_EMP_TMOV{T} set BDCONDPGTO = 1, BDCODTER = 31",
        "insert into OKA_EMP_TMOV{T}PAR (BDCODEMP, BDCHAVE, BDORDEMPAR, BDPARCELAPAR) values (7, 15, 1, 1)",
        "insert into OKA_EMP_TMOV{T}RET (BDCODEMP, BDCHAVE, BDVLRPIS, BDVLRIR) values (7, 15, 0.65, 1.5)"},
       4, 3,
       {"NATPLAN(5102000) 300 0/525 100.00", "NATPLAN(5102000) 300 125/0 99.35", "SAIRETPIS 306 113/0 0.65"}},
      {"nota cancelada", {"{N}, 100, 0, 18" + z.substr(3)}, "0", {"update OKA_EMP_TMOV{T} set BDCODSITNF = 2"}, 0, 0},
      // The exit's Funrural on its own list is the document's: once, however many items it has.
      {"Funrural na lista própria, uma vez por documento de dois itens",
       {"{N}, 60, 0" + z, "{N}, 40, 0" + z},
       "0",
       {"insert into TCONF_CONTAS_ONLINE (BDCHAVE, BDCODPLANOONLINE, BDFORMULA, BDCONTADEBPROV, BDCONTACREDPROV) "
        "values (990, 1, 'SAIFUNRURALPJ', 91, 92)",
        "insert into OKA_EMP_TMOV{T}FUNRURAL (BDCODEMP, BDCHAVE, BDVLRFUNRURAL) values (7, 15, 10)"},
       4, 3},
  };
  for (const char* t : {"ENT", "SAI"}) {
    const std::string wTipo = t;
    for (const auto& c : cCasos) {
      SCOPED_TRACE(wTipo + ": " + c.Nome);
      SQL("delete from QNAB_EMPRESAS_TLAN");
      SQL("delete from TPLANO_CONF_ONLINE");
      SQL("delete from TCODREC");
      SQL("delete from TEMPRESAS_SCP");
      SQL("update OKA_EMP_TPARLANCAMENTOS set BDTIPOINTDESCONTO = 0");
      SQL("update OKA_BASE_TNATOP set BDCONTABILIZA = null");
      SQL("delete from TCONF_CONTAS_ONLINE where BDFORMULA = 'SAIFUNRURALPJ'");
      for (const char* d : {"TOL_OKA_EMP_TMOVENT", "TOL_OKA_EMP_TMOVSAI", "TMP_OKA_EMP_TMOVTROCA_ONLINE", "OKA_EMP_TMOVENTITENS",
                            "OKA_EMP_TMOVSAIITENS", "OKA_EMP_TMOVENT", "OKA_EMP_TMOVSAI", "OKA_EMP_TMOVENTRET",
                            "OKA_EMP_TMOVSAIRET", "OKA_EMP_TMOVENTDED", "OKA_EMP_TMOVSAIDED", "OKA_EMP_TMOVENTFUNRURAL",
                            "OKA_EMP_TMOVSAIFUNRURAL", "OKA_EMP_TC100ENT", "OKA_EMP_TC100SAI", "OKA_EMP_TMOVENTPAR",
                            "OKA_EMP_TMOVSAIPAR"})
        SQL(std::string("delete from ") + d);
      std::vector<std::string> wItens;
      for (auto i : c.Itens) {
        const size_t p = i.find("{N}");
        if (p != std::string::npos) i.replace(p, 3, wTipo == "ENT" ? "1102000" : "5102000");
        wItens.push_back(i);
      }
      Documento(wTipo, wItens, c.Desconto);
      for (const auto& d : c.Dados) {
        if (d == "FUNRURAL")
          SQL(wTipo == "ENT" ? "insert into OKA_EMP_TMOVENTFUNRURAL (BDCODEMP, BDCHAVE, BDVLRFUNRURAL, BDVLRFPAS, "
                               "BDVLRGILRAT, BDROYALTIES) values (7, 15, 1.5, 0.2, 0.1, 0.7)"
                             : "insert into OKA_EMP_TMOVSAIFUNRURAL (BDCODEMP, BDCHAVE, BDVLRFUNRURAL, BDVLRSENAR, "
                               "BDVLRGILRAT) values (7, 15, 1.5, 0.2, 0.1)");
        else
          SQL(Troca(d, wTipo));
      }
      std::vector<std::string> wItemAItem =
          wTipo == "SAI" && !c.SaidaEsperada.empty() ? c.SaidaEsperada : ItemAItem(wTipo);
      size_t wPostados = 0;
      std::vector<std::string> wConjunto = Conjunto(wTipo, wPostados);
      std::sort(wItemAItem.begin(), wItemAItem.end());
      std::sort(wConjunto.begin(), wConjunto.end());
      EXPECT_EQ(wConjunto, wItemAItem);
      EXPECT_EQ(wConjunto.size(), wTipo == "ENT" ? c.Entrada : c.Saida);
      EXPECT_EQ(wPostados, wConjunto.size());
      if (wTipo == "SAI" && std::string(c.Nome).rfind("Funrural na lista", 0) == 0) {
        EXPECT_EQ(std::count(wItemAItem.begin(), wItemAItem.end(), "SAIFUNRURALPJ 312 91/92 10.00"), 1);
      }
    }
  }
}

namespace uContabilizacaoConjuntoImpostosTest_ {
// The session copy of the document and the pre-accounting rows "formula history value" it gives.
std::vector<std::string> LinhasPre_CCI(teste::TBancoTeste& prBanco) {
  std::vector<std::string> w;
  for (const auto& l : prBanco.Conexao().ConsultaSQL(
           "select BDFORMULA || ' ' || BDTIPOHIST || ' ' || cast(BDVALOR as numeric(18,2)) from "
           "TMP_TLANC_CONTABILIZACAO_TEMP where BDSESSAO = 90 order by 1"))
    w.push_back(l[0].AsString());
  return w;
}
}  // namespace uContabilizacaoConjuntoImpostosTest_

TEST_F(ContabilizacaoConjuntoImpostos, ListasSemContasSaoProblemasDoItemEEmpresaSemPlanoDoLancamento) {
  Documento("ENT", {"1102000, 100, 0, 18, 0, 0, 0, 0, 1, 0, 0"}, "0");
  SQL("insert into OKA_EMP_TMOVENTRET (BDCODEMP, BDCHAVE, BDVLRPIS) values (7, 15, 0.65)");
  // Without the ICMS and the PIS withholding lists (account problems) and the FCP-ST one (left out
  // silently, as the item managers do).
  SQL("delete from TCONF_CONTAS_ONLINE where BDFORMULA in ('NATVICMS(1102000)', 'NATVICMSFCPST(1102000)', "
      "'ENTRETPIS')");
  auto* wEmp = new TEdit_Codigo_Search_KVT(FDono.get());
  wEmp->SetValor(7);
  {
    std::vector<std::string> w;
    TContabilizacaoTemp::GetInsertsLancamentosTEMP(w, "ENT", FDono.get(), 90, wEmp);
    TInconsistencias_KVT wIncon(nullptr);
    TContabilizacaoTemp::ValidaContasTemp(w, "ENT", FDono.get(), 90, wEmp, &wIncon, 0, true);
    EXPECT_GE(wIncon.CountErros(), 1);
    const auto wProblemas = FBanco.Conexao().ConsultaSQL(
        "select BDTIPOINCON, BDCODINCONSISTENCIA, BDORDEM, BDCODNAT from OKA_INCON_TMOVENT where BDSESSAO = 90");
    ASSERT_EQ(wProblemas.size(), 1u);  // one per item, however many of its lists lack accounts
    EXPECT_EQ(wProblemas[0][0].AsInt64Def(), 2);
    EXPECT_EQ(wProblemas[0][1].AsInt64Def(), 27);
    EXPECT_EQ(wProblemas[0][2].AsInt64Def(), 1);
    EXPECT_EQ(wProblemas[0][3].AsInt64Def(), 1102000);
    // What has accounts is still prepared: the value, net of the PIS withheld.
    EXPECT_EQ(LinhasPre_CCI(FBanco), (std::vector<std::string>{"NATVLAN(1102000) 201 100.00",
                                                               "NATVLAN(1102000) 201 99.35"}));
  }
  // A company without an on-line plan: one problem of type 1 for the entry, nothing prepared.
  SQL("delete from OKA_EMP_TPARLANCAMENTOS");
  std::vector<std::string> w;
  TContabilizacaoTemp::GetInsertsLancamentosTEMP(w, "ENT", FDono.get(), 90, wEmp);
  TInconsistencias_KVT wIncon(nullptr);
  TContabilizacaoTemp::ValidaContasTemp(w, "ENT", FDono.get(), 90, wEmp, &wIncon, 0, true);
  const auto wProblemas = FBanco.Conexao().ConsultaSQL(
      "select BDTIPOINCON, BDORDEM from OKA_INCON_TMOVENT where BDSESSAO = 90");
  ASSERT_EQ(wProblemas.size(), 1u);
  EXPECT_EQ(wProblemas[0][0].AsInt64Def(), 1);
  EXPECT_TRUE(wProblemas[0][1].IsNull());
  EXPECT_TRUE(LinhasPre_CCI(FBanco).empty());
}

TEST_F(ContabilizacaoConjuntoImpostos, FunruralEINSSDaEntradaVemDosSeusProcedimentos) {
  const std::string z = ", 0, 0, 0, 0, 0, 0, 0, 0";
  Documento("ENT", {"1102000, 100, 0" + z}, "0");
  SQL("insert into OKA_EMP_TMOVENTFUNRURAL (BDCODEMP, BDCHAVE, BDVLRFUNRURAL, BDROYALTIES) values (7, 15, 1.5, 0.7)");
  SQL("insert into OKA_EMP_TMOVENTDED (BDCODEMP, BDCHAVE, BDRETINSS, BDVLRAPOS20) values (7, 15, 11, 2)");
  Copia("ENT");
  SQL("execute procedure SP_CRIA_PRE_CONTABILIZACAO(90, 1, 0, 0, 'ENT', 0, 0)");
  // The value is net of every withholding; the Funrural and INSS postings are not among them yet.
  EXPECT_EQ(LinhasPre_CCI(FBanco), (std::vector<std::string>{"NATVLAN(1102000) 201 100.00",
                                                             "NATVLAN(1102000) 201 84.80"}));
  SQL("execute procedure SP_LANCA_FUNRURAL(90, 'ENT')");
  SQL("execute procedure SP_LANCA_NFCONT_INSS_ENT_SER(90, 'ENT')");
  EXPECT_EQ(LinhasPre_CCI(FBanco),
            (std::vector<std::string>{"ENTRETAPOSESP20 216 2.00", "ENTRETFUNRURAL 213 1.50", "ENTRETINSS 212 11.00",
                                      "ENTROYALTIES 214 0.70", "NATVLAN(1102000) 201 100.00",
                                      "NATVLAN(1102000) 201 84.80"}));

  // An exit has them all from the pre-accounting; a Funrural with its own list goes apart, once per
  // exit however many items it has.
  SQL("insert into TCONF_CONTAS_ONLINE (BDCHAVE, BDCODPLANOONLINE, BDFORMULA, BDCONTADEBPROV, BDCONTACREDPROV) "
      "values (999, 1, 'SAIFUNRURALPJ', 91, 92)");
  Documento("SAI", {"5102000, 60, 0" + z, "5102000, 40, 0" + z}, "0");
  SQL("insert into OKA_EMP_TMOVSAIFUNRURAL (BDCODEMP, BDCHAVE, BDVLRFUNRURAL, BDVLRSENAR) values (7, 15, 1.5, 0.2)");
  SQL("insert into OKA_EMP_TMOVSAIDED (BDCODEMP, BDCHAVE, BDRETINSS) values (7, 15, 11)");
  SQL("delete from TMP_OKA_EMP_TMOVTROCA_ONLINE");
  SQL("insert into TMP_OKA_EMP_TMOVTROCA_ONLINE (BDCODEMP, BDCHAVE) values (7, 15)");
  Copia("SAI");
  SQL("execute procedure SP_CRIA_PRE_CONTABILIZACAO(90, 1, 0, 0, 'SAI', 0, 0)");
  SQL("execute procedure SP_LANCA_FUNRURAL(90, 'SAI')");
  SQL("execute procedure SP_LANCA_NFCONT_INSS_ENT_SER(90, 'SAI')");
  EXPECT_EQ(LinhasPre_CCI(FBanco),
            (std::vector<std::string>{"NATVLAN(5102000) 300 40.00", "NATVLAN(5102000) 300 49.00",
                                      "NATVLAN(5102000) 300 60.00", "SAIFUNRURALPJ 312 1.70", "SAIRETINSS 311 11.00"}));
}

namespace uContabilizacaoConjuntoImpostosTest_ {
class TServicoRegistra_CCI : public TLancamentoItemServicoMGR {
  KVT_CLASS(TServicoRegistra_CCI, TLancamentoItemServicoMGR)

public:
  KVT_CONSTRUTOR_TABELA(TLancamentoItemServicoMGR)
  std::vector<std::string> FLancamentos;
  bool ADDOnlineMov(TDC prDC, TConf_Online_Lista* c, Currency v, TDateTime, const std::string&, TDAOFactory*, int h,
                    bool) override {
    bool wDifal = false;
    const std::string w = Registro_CCI(prDC, c, v, h, wDifal, GetContabilizaCFOP());
    if (!w.empty()) FLancamentos.push_back(w);
    return !w.empty();
  }
};
}  // namespace uContabilizacaoConjuntoImpostosTest_

TEST_F(ContabilizacaoConjuntoImpostos, ServicosEmitidosERecebidosConjuntoEItemAItem) {
  int wChave = 900;
  for (const char* f : {"SEREMIDESC", "SERRECDESC", "SEREMIRETPIS", "SERRECRETPIS", "SEREMIRETCOFINS", "SERRECCOFINS",
                        "SEREMIRETCS", "SERRECRETCS", "SEREMIRET11INSS", "SERRECRET11INSS", "SEREMIRETISS",
                        "SERRECRETISS", "SEREMIRETIRRF", "SERRECRETIRRF", "NATVLAN(1933000)", "NATVISS(1933000)",
                        "NATVPIS(1933000)", "NATVCOFINS(1933000)", "SERRECRETAPOSESP15"}) {
    SQL("insert into TCONF_CONTAS_ONLINE (BDCHAVE, BDCODPLANOONLINE, BDFORMULA, BDCONTADEBPROV, BDCONTACREDPROV) "
        "values (" + std::to_string(wChave) + ", 1, '" + f + "', " + std::to_string(wChave - 800) + ", " +
        std::to_string(wChave - 300) + ")");
    ++wChave;
  }
  SQL("insert into OKA_BASE_TNATOP (BDCODNAT, BDCLASSIFICACAO) values (1933000, '01')");
  struct TCaso {
    const char* Nome;
    int TipLan;
    const char* Desconto;
    const char* Item;  // value, ISS, PIS, COFINS
    std::vector<std::string> Dados;
    size_t Esperados;
    const char* Item2 = nullptr;  // a second item, when there is one
    std::vector<std::string> ItemAItemEsperado = {};  // when the postings are also checked one by one
  };
  const TCaso cCasos[] = {
      {"emitido com desconto", 0, "10", "100, 0, 0, 0", {}, 3},
      {"recebido com retenções e INSS",
       1,
       "0",
       "100, 0, 0, 0",
       {"insert into OKA_EMP_TMOVSERRET (BDCODEMP, BDCHAVE, BDVLRPIS, BDVLRCOFINS, BDVLRCSOCIAL, BDVLRIR, BDISSRET) "
        "values (7, 15, 0.65, 3, 1, 1.5, 2)",
        "insert into OKA_EMP_TMOVSERDED (BDCODEMP, BDCHAVE, BDRETINSS) values (7, 15, 11)"},
       8},
      {"emitido com ISS, PIS e COFINS", 0, "0", "100, 5, 1.65, 7.6", {}, 4},
      {"recebido com desconto e retenção", 1, "4", "100, 0, 0, 0",
       {"insert into OKA_EMP_TMOVSERRET (BDCODEMP, BDCHAVE, BDVLRPIS) values (7, 15, 0.65)"}, 4},
      // The header's discount, the INSS and the special retirement of the deductions are the
      // entry's: once, with its first item.
      {"recebido de dois itens com desconto, INSS e aposentadoria especial",
       1,
       "5",
       "60, 0, 0, 0",
       {"insert into OKA_EMP_TMOVSERDED (BDCODEMP, BDCHAVE, BDRETINSS, BDVLRAPOS15) values (7, 15, 11, 1.1)"},
       6,
       "40, 0, 0, 0",
       {"NATVLAN(1933000) 401 0/614 47.90", "NATVLAN(1933000) 401 114/0 65.00",
        "NATVLAN(1933000) 401 114/614 40.00", "SERRECDESC 403 0/601 5.00", "SERRECRET11INSS 411 0/609 11.00",
        "SERRECRETAPOSESP15 417 0/618 1.10"}},
      {"emitido de dois itens com desconto", 0, "5", "60, 0, 0, 0", {}, 4, "40, 0, 0, 0"},
  };
  for (const auto& c : cCasos) {
    SCOPED_TRACE(c.Nome);
    for (const char* d : {"OKA_EMP_TMOVSERITENS", "OKA_EMP_TMOVSER", "OKA_EMP_TMOVSERRET", "OKA_EMP_TMOVSERDED",
                          "TMP_OKA_EMP_TMOVTROCA_ONLINE", "TMP_TLANC_CONTABILIZACAO_TEMP"})
      SQL(std::string("delete from ") + d);
    SQL("insert into OKA_EMP_TMOVSER (BDCODEMP, BDCHAVE, BDNUMDOCINI, BDTIPLAN, BDCONDPGTO, BDDT_EXE_SERV, "
        "BDDESCONTONOTA) values (7, 15, '15', " + std::to_string(c.TipLan) + ", 0, '2024-03-05', " + c.Desconto + ")");
    SQL(std::string("insert into OKA_EMP_TMOVSERITENS (BDCODEMP, BDCHAVE, BDORDEM, BDCODNAT, BDVLRCONTAB, BDVLRISSSER, "
                    "BDVLRPIS, BDVLRCOFINS) values (7, 15, 1, 1933000, ") + c.Item + ")");
    if (c.Item2)
      SQL(std::string("insert into OKA_EMP_TMOVSERITENS (BDCODEMP, BDCHAVE, BDORDEM, BDCODNAT, BDVLRCONTAB, "
                      "BDVLRISSSER, BDVLRPIS, BDVLRCOFINS) values (7, 15, 2, 1933000, ") + c.Item2 + ")");
    SQL("insert into TMP_OKA_EMP_TMOVTROCA_ONLINE (BDCODEMP, BDCHAVE) values (7, 15)");
    for (const auto& d : c.Dados) SQL(d);

    // Item by item: the service item manager's on-line pass.
    auto* wCab = TDAOFactory::CriaDAO<TDAOFactory>(FDono.get(), "dmYKEmpresaCadastro", "tbMovimentoServico",
                                                   "OKA_EMP_TMOVSER", 0, tpIntegracao, "");
    wCab->CommandText("select * from OKA_EMP_TMOVSER where BDCODEMP = 7 and BDCHAVE = 15");
    auto* I = CriaMgrTabela<TServicoRegistra_CCI>(
        wCab, LigacaoTabela("OKA_EMP_TMOVSERITENS", true, false, false, "", "tbMovimentoServicoItens"));
    wCab->AddAggregateDAO(I);
    I->SetDataLan(EncodeDate(2024, 3, 5));
    I->CommandText("select * from OKA_EMP_TMOVSERITENS where BDCODEMP = 7 and BDCHAVE = 15 order by BDORDEM");
    I->CarregaTipoIntImp(7, EncodeDate(2024, 3, 5));
    auto* wRet = TSQLMGR::CreateMgr(FDono.get());
    wRet->CommandText("select * from OKA_EMP_TMOVSERRET where BDCODEMP = 7 and BDCHAVE = 15");
    I->SetRetencaoPadraoMGR(wRet);
    auto* wDed = TSQLMGR::CreateMgr(FDono.get());
    wDed->CommandText("select * from OKA_EMP_TMOVSERDED where BDCODEMP = 7 and BDCHAVE = 15");
    I->SetDeducaoINSSMGR(wDed);
    I->SetVlrContabilTotal(Currency(100));
    bool wDescRet = true;
    for (I->First(); !I->Eof(); I->Next()) {
      I->GetInsertsOnline(I, wDescRet, false);
      if (I->GetContabilizaCFOP()) wDescRet = false;
    }
    std::vector<std::string> wItemAItem = I->FLancamentos;

    // Set-wise: the copy and the pre-accounting of the session.
    Copia("SER");
    SQL("execute procedure SP_CRIA_PRE_CONTABILIZACAO(90, 1, 0, 0, 'SER', 0, 0)");
    std::vector<std::string> wConjunto;
    for (const auto& l : FBanco.Conexao().ConsultaSQL(
             "select BDFORMULA || ' ' || BDTIPOHIST || ' ' || coalesce(BDDEBITO, 0) || '/' || coalesce(BDCREDITO, 0) "
             "|| ' ' || cast(BDVALOR as numeric(18,2)) from TMP_TLANC_CONTABILIZACAO_TEMP where BDSESSAO = 90"))
      wConjunto.push_back(l[0].AsString());
    std::sort(wItemAItem.begin(), wItemAItem.end());
    std::sort(wConjunto.begin(), wConjunto.end());
    EXPECT_EQ(wConjunto, wItemAItem);
    EXPECT_EQ(wConjunto.size(), c.Esperados);
    if (!c.ItemAItemEsperado.empty()) {
      EXPECT_EQ(wItemAItem, c.ItemAItemEsperado);
    }
  }
}

TEST_F(ContabilizacaoConjuntoImpostos, DescontoDeCapaEINSSUmaVezPorDocumentoELivrosDaScp) {
  auto wLinhas = [&] {
    std::vector<std::string> w;
    for (const auto& l : FBanco.Conexao().ConsultaSQL(
             "select BDORDEM || ' ' || BDFORMULA || ' ' || coalesce(BDCODEMPSCP, 0) || ' ' || "
             "cast(BDVALOR as numeric(18,2)) from TMP_TLANC_CONTABILIZACAO_TEMP where BDSESSAO = 90 order by 1"))
      w.push_back(l[0].AsString());
    return w;
  };
  // A received service of two items: the header's discount and the INSS of its deductions go once,
  // with the first item.
  int wChave = 9001;
  for (const char* f : {"SERRECDESC", "SERRECRET11INSS", "NATVLAN(1933000)"})
    SQL("insert into TCONF_CONTAS_ONLINE (BDCHAVE, BDCODPLANOONLINE, BDFORMULA, BDCONTADEBPROV, BDCONTACREDPROV) "
        "values (" + std::to_string(wChave++) + ", 1, '" + f + "', 61, 62)");
  SQL("insert into OKA_EMP_TMOVSER (BDCODEMP, BDCHAVE, BDNUMDOCINI, BDTIPLAN, BDCONDPGTO, BDDT_EXE_SERV, "
      "BDDESCONTONOTA) values (7, 15, '15', 1, 0, '2024-03-05', 4)");
  SQL("insert into OKA_EMP_TMOVSERITENS (BDCODEMP, BDCHAVE, BDORDEM, BDCODNAT, BDVLRCONTAB) values (7, 15, 1, 1933000, 60)");
  SQL("insert into OKA_EMP_TMOVSERITENS (BDCODEMP, BDCHAVE, BDORDEM, BDCODNAT, BDVLRCONTAB) values (7, 15, 2, 1933000, 40)");
  SQL("insert into OKA_EMP_TMOVSERDED (BDCODEMP, BDCHAVE, BDRETINSS) values (7, 15, 11)");
  SQL("insert into TMP_OKA_EMP_TMOVTROCA_ONLINE (BDCODEMP, BDCHAVE) values (7, 15)");
  Copia("SER");
  SQL("execute procedure SP_CRIA_PRE_CONTABILIZACAO(90, 1, 0, 0, 'SER', 0, 0)");
  EXPECT_EQ(wLinhas(), (std::vector<std::string>{"1 NATVLAN(1933000) 0 49.00", "1 NATVLAN(1933000) 0 64.00",
                                                 "1 SERRECDESC 0 4.00", "1 SERRECRET11INSS 0 11.00",
                                                 "2 NATVLAN(1933000) 0 40.00"}));

  // An incoming item of an SCP: its value, discount and withholdings other than INSS, PIS and COFINS
  // in the SCP company's books; the other taxes and the INSS in the company's own.
  SQL("insert into TEMPRESAS_SCP (BDCODEMP, BDCODSCP, BDREFEMP, BDCODEMPSCP) values (7, 4, 202401, 9)");
  SQL("delete from TMP_OKA_EMP_TMOVTROCA_ONLINE");
  Documento("ENT", {"1102000, 100, 0, 18, 0, 0, 1.65, 0, 0, 0, 0"}, "0");
  SQL("update OKA_EMP_TMOVENTITENS set BDCODSCP = 4");
  SQL("insert into OKA_EMP_TMOVENTRET (BDCODEMP, BDCHAVE, BDVLRPIS) values (7, 15, 0.65)");
  SQL("insert into OKA_EMP_TMOVENTDED (BDCODEMP, BDCHAVE, BDRETINSS) values (7, 15, 11)");
  Copia("ENT");
  SQL("execute procedure SP_CRIA_PRE_CONTABILIZACAO(90, 1, 0, 0, 'ENT', 0, 0)");
  SQL("execute procedure SP_LANCA_NFCONT_INSS_ENT_SER(90, 'ENT')");
  EXPECT_EQ(wLinhas(), (std::vector<std::string>{"1 ENTRETINSS 0 11.00", "1 ENTRETPIS 9 0.65",
                                                 "1 NATVICMS(1102000) 0 18.00", "1 NATVLAN(1102000) 9 100.00",
                                                 "1 NATVLAN(1102000) 9 88.35", "1 NATVPIS(1102000) 9 1.65"}));
}

TEST_F(ContabilizacaoConjuntoImpostos, DiferencialDeAliquotaEAntecipacaoDoItem) {
  SQL("insert into TCONF_CONTAS_ONLINE (BDCHAVE, BDCODPLANOONLINE, BDFORMULA, BDCONTADEBPROV, BDCONTACREDPROV) "
      "values (9100, 1, 'NATVANTEC(1102000)', 71, 72)");
  Documento("ENT", {"1102000, 100, 0, 0, 0, 0, 0, 0, 0, 0, 0", "1102000, 50, 0, 0, 0, 0, 0, 0, 0, 0, 0"}, "0");
  SQL("insert into OKA_EMP_TMOVENTDIFALIQ (BDCODEMP, BDCHAVE, BDORDEM, BDORDEMDIFALIQ, BDVLRDIFENTALIQ) "
      "values (7, 15, 1, 1, 4.5)");
  SQL("insert into OKA_EMP_TMOVENTDIFALIQ (BDCODEMP, BDCHAVE, BDORDEM, BDORDEMDIFALIQ, BDVLRDIFENTALIQ) "
      "values (7, 15, 1, 2, 0.25)");
  SQL("insert into OKA_EMP_TMOVENTANTPR (BDCODEMP, BDCHAVE, BDORDEM, BDORDEMANT, BDVLRANT) values (7, 15, 2, 1, 2)");
  auto* wEmp = new TEdit_Codigo_Search_KVT(FDono.get());
  wEmp->SetValor(7);
  std::vector<std::string> w;
  TContabilizacaoTemp::GetInsertsLancamentosTEMP(w, "ENT", FDono.get(), 90, wEmp);
  TInconsistencias_KVT wIncon(nullptr);
  TContabilizacaoTemp::ValidaContasTemp(w, "ENT", FDono.get(), 90, wEmp, &wIncon, 0, true);
  EXPECT_EQ(wIncon.CountErros(), 0);
  // Each item's own differential (all its rows) and anticipation, on both accounts of their lists.
  EXPECT_EQ(LinhasPre_CCI(FBanco), (std::vector<std::string>{"NATVANTEC(1102000) 168 2.00",
                                                             "NATVDIF(1102000) 117 4.75",
                                                             "NATVLAN(1102000) 201 100.00",
                                                             "NATVLAN(1102000) 201 50.00"}));
}

TEST_F(ContabilizacaoConjuntoImpostos, ConferenciaEPreContabilizacaoNumaPassadaComoSeparadas) {
  // Lists missing for a tax of the first item, for the value of the second and for the INSS; the
  // first item is of an SCP the company does not have.
  SQL("delete from TCONF_CONTAS_ONLINE where BDFORMULA in ('NATVICMS(1102000)', 'NATVLAN(1403000)', 'ENTRETINSS', "
      "'NATVICMS(5102000)', 'NATVLAN(5405000)', 'SAIRETINSS')");
  struct TCaso {
    const char* Tipo;
    std::vector<std::string> Itens;
  };
  const std::vector<TCaso> wCasos{
      {"ENT", {"1102000, 100, 0, 18, 0, 0, 1.65, 0, 0, 0, 0", "1403000, 50, 0, 0, 0, 0, 0.83, 0, 0, 0, 0",
               "1102000, 1000, 0, 180, 0, 0, 0, 0, 0, 0, 0"}},
      {"SAI", {"5102000, 100, 0, 18, 0, 0, 1.65, 0, 0, 0, 0", "5405000, 50, 0, 0, 0, 0, 0.83, 0, 0, 0, 0",
               "5102000, 1000, 0, 180, 0, 0, 0, 0, 0, 0, 0"}}};
  const std::string wSelProblemas =
      "select BDTIPOINCON || ' ' || BDCODINCONSISTENCIA || ' ' || coalesce(BDORDEM, 0) || ' ' || "
      "coalesce(BDCODNAT, 0) || ' ' || coalesce(BDCONDPGTO, -1) || ' ' || coalesce(BDCODPLANOONLINE, -1) from "
      "OKA_INCON_TMOV{T} where BDSESSAO = 90 order by 1";
  auto Estado = [&](const std::string& t) {
    std::vector<std::string> w;
    for (const auto& l : FBanco.Conexao().ConsultaSQL(Troca(wSelProblemas, t))) w.push_back(l[0].AsString());
    w.push_back("--");
    for (const auto& l : FBanco.Conexao().ConsultaSQL(
             "select BDORDEM || ' ' || BDFORMULA || ' ' || BDTIPOHIST || ' ' || coalesce(BDDEBITO, 0) || '/' || "
             "coalesce(BDCREDITO, 0) || ' ' || cast(BDVALOR as numeric(18,2)) || ' ' || coalesce(BDCODEMPSCP, 0) || "
             "' ' || coalesce(BDCOMPL, '') || ' ' || coalesce(BDCODPLAPADRAO, 0) from TMP_TLANC_CONTABILIZACAO_TEMP "
             "where BDSESSAO = 90 order by 1"))
      w.push_back(l[0].AsString());
    return w;
  };
  for (const auto& c : wCasos) {
    SCOPED_TRACE(c.Tipo);
    const std::string t = c.Tipo;
    SQL("delete from OKA_EMP_TMOV" + t + "ITENS");
    SQL("delete from OKA_EMP_TMOV" + t);
    Documento(t, c.Itens, "5");
    SQL("update OKA_EMP_TMOV" + t + "ITENS set BDCODSCP = 5 where BDORDEM = 1");
    SQL("insert into OKA_EMP_TMOV" + t + "RET (BDCODEMP, BDCHAVE, BDVLRPIS) values (7, 15, 0.65)");
    SQL("insert into OKA_EMP_TMOV" + t + "DED (BDCODEMP, BDCHAVE, BDRETINSS) values (7, 15, 11)");
    SQL("delete from TMP_OKA_EMP_TMOVTROCA_ONLINE");
    SQL("insert into TMP_OKA_EMP_TMOVTROCA_ONLINE (BDCODEMP, BDCHAVE) values (7, 15)");
    Copia(t);
    // A problem of an earlier check of the session is replaced; another kind of problem stays.
    for (int p : {27, 40})
      SQL("insert into OKA_INCON_TMOV" + t + " (BDSESSAO, BDCODEMP, BDCHAVE, BDORDEM, BDTIPOINCON, "
          "BDCODINCONSISTENCIA) values (90, 7, 15, 3, 2, " + std::to_string(p) + ")");
    for (int wPlano : {1, 0}) {
      SCOPED_TRACE(wPlano);
      const std::string P = std::to_string(wPlano);
      SQL("execute procedure SP_VALIDA_CONTA_ONLINE_TEMP(" + P + ", 90, 0, 0, '" + t + "', 0)");
      SQL("execute procedure SP_INSERE_COMPLEMENTO_HIST(" + P + ", 90, '" + t + "')");
      SQL("execute procedure SP_CRIA_PRE_CONTABILIZACAO(90, " + P + ", 0, 0, '" + t + "', 0, 0)");
      const auto wSeparadas = Estado(t);
      SQL("delete from TMP_TLANC_CONTABILIZACAO_TEMP");
      SQL("execute procedure SP_INSERE_COMPLEMENTO_HIST(" + P + ", 90, '" + t + "')");
      SQL("execute procedure SP_VALIDA_CRIA_PRE_CONTABILIZACAO(90, " + P + ", 0, 0, '" + t + "', 0, 0)");
      EXPECT_EQ(Estado(t), wSeparadas);
      if (wPlano == 1) {
        // Not vacuous: each item with a missing list once (the INSS one on the item that carries it),
        // the SCP item, the problem of another kind kept; and rows prepared for what has accounts.
        const auto wNat1 = t == "ENT" ? std::string("1102000") : std::string("5102000");
        const auto wNat2 = t == "ENT" ? std::string("1403000") : std::string("5405000");
        EXPECT_EQ(std::vector<std::string>(wSeparadas.begin(), wSeparadas.begin() + 5),
                  (std::vector<std::string>{"2 27 1 " + wNat1 + " 0 1", "2 27 2 " + wNat2 + " 0 1",
                                            "2 27 3 " + wNat1 + " 0 1", "2 40 3 0 -1 -1", "2 713 1 0 -1 1"}));
        EXPECT_GT(wSeparadas.size(), 6u);
      } else {
        ASSERT_FALSE(wSeparadas.empty());
        EXPECT_EQ(wSeparadas.front(), "1 712 0 0 -1 0");
      }
    }
  }
}
