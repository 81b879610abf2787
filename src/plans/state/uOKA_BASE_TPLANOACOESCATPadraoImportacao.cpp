// The engine of the state adjustment-code plans during an import: for each line an item writer or
// a product-line writer has just written, the matching actions write or add to the entry's
// observation (C195/C595/D195) and adjustment (C197/C597/D197) rows, or the line's C177 row, in the
// import's own managers, value by value.

#include "entries/headers/Observacao.h"
#include "entries/headers/uDAOFactoryLancamento_YK.h"
#include "entries/headers/uLancamentoPadraoMGR.h"
#include "entries/items/uOKA_EMP_TMOVPROPADRAOC177.h"
#include "entries/sped/uOKA_EMP_TC195.h"
#include "entries/sped/uOKA_EMP_TD195.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "plans/state/uOKA_BASE_TPLANOACOESCATPadrao.h"

namespace escrita {

namespace uOKA_BASE_TPLANOACOESCATPadraoImportacao_ {

int Inteiro(TDAOFactory* d, std::string_view c) {
  TField* f = d ? d->FindField(c) : nullptr;
  return f && !f->IsNull() ? f->AsInteger() : 0;
}
Currency Moeda(TDAOFactory* d, std::string_view c) {
  TField* f = d ? d->FindField(c) : nullptr;
  return f && !f->IsNull() ? f->AsCurrency() : Currency();
}
std::string Texto(TDAOFactory* d, std::string_view c) {
  TField* f = d ? d->FindField(c) : nullptr;
  return f ? f->AsString() : std::string();
}
bool Flag(TOKA_BASE_TPLANOACOESCATPadrao* a, const char* c) {
  TField* f = a->Coluna(c);
  return f && FlagPlanoCAT(f->AsString());
}
void Escreve(TDAOFactory* d, std::string_view c, const Variant& v) {
  if (TField* f = d->FindField(c)) f->SetAsVariant(v);
}

// The entry's header manager: the line manager's header, or the first header among its parents.
TLancamentoPadraoMGR* Cabecalho(TDAOFactory* prMov) {
  if (auto* l = dynamic_cast<TDAOFactoryLancamento_YKMGR*>(prMov))
    if (l->GetDaoLancamentoPadrao()) return l->GetDaoLancamentoPadrao();
  for (TDAOFactory* p = prMov ? prMov->GetParent() : nullptr; p; p = p->GetParent())
    if (auto* h = dynamic_cast<TLancamentoPadraoMGR*>(p)) return h;
  return nullptr;
}

// The state of the company of the entry: its row of the header's company list when the header has
// one (its current row may be another company's), else the registry's.
std::string UFEmpresa(TLancamentoPadraoMGR* prCab, int prEmp) {
  if (TDAOFactory* e = prCab ? prCab->GetDaoEmpresas() : nullptr)
    if (e->Active() && e->SearchKeyPos("BDCODEMP", {Variant(prEmp)})) return UpperCase(Trim(Texto(e, "BDSIGLAUF")));
  TTextoSQL w("SELECT u.BDSIGLAUF FROM TEMPRESAS e JOIN TUF u ON u.BDCODUF = e.BDCODUF WHERE e.BDCODEMP = ");
  w << prEmp;
  return UpperCase(Trim(TConexaoBanco::Atual().ValorSQL(w.Texto()).AsStringDef()));
}

}  // namespace uOKA_BASE_TPLANOACOESCATPadraoImportacao_
using namespace uOKA_BASE_TPLANOACOESCATPadraoImportacao_;

// What the steps of one action share.
struct TOKA_BASE_TPLANOACOESCATPadrao::TLinhaImportacao {
  TDAOFactory* Mov = nullptr;
  TDAOFactory* Obs = nullptr;  // the C195 or D195 manager
  TDAOFactory* Aju = nullptr;  // its adjustment manager
  TLancamentoPadraoMGR* Cabecalho = nullptr;
  bool Produto = false, Item = false, Saida = false;
  int Emp = 0, Chave = 0, Ordem = 0, OrdemObs = 0, TipCalc = 0;
  bool Exclusao = false;
  Currency Valor;
  std::string Complemento;
};

void TOKA_BASE_TPLANOACOESCATPadrao::AplicaAcoesMovProd(TDAOFactory* prDAOMov, TDAOFactory* prDAOSped,
                                                        TParametroFiltroTrocaCAT& p, int& prChaveTroca, int prRefLan,
                                                        TDAOFactory* prDaoDifAliq, TDAOFactory* prDaoAntecipacao) {
  if (!prDAOMov || !prDAOSped) return;
  auto* c195 = dynamic_cast<TOKA_EMP_TC195PADRAOMGR*>(prDAOSped);
  auto* d195 = dynamic_cast<TOKA_EMP_TD195PADRAOMGR*>(prDAOSped);
  auto* c177 = dynamic_cast<TOKA_EMP_TMOVPROPADRAOC177MGR*>(prDAOSped);
  TLinhaImportacao L;
  L.Mov = prDAOMov;
  L.Obs = prDAOSped;
  L.Produto = prDAOMov->InheritsFrom("TOKA_EMP_TMOVPROPADRAOMGR");
  L.Item = prDAOMov->InheritsFrom("TLancamentoItemEntSaiMGR");
  L.Emp = Inteiro(prDAOMov, "BDCODEMP");
  L.Chave = Inteiro(prDAOMov, "BDCHAVE");
  L.Ordem = Inteiro(prDAOMov, "BDORDEM");

  // 1. A new entry clears the applied flag.
  const bool wMesmaEntradaAuto = prDAOSped->Active() && !prDAOSped->IsEmpty() &&
                                 Inteiro(prDAOSped, "BDCHAVE") == L.Chave &&
                                 Inteiro(prDAOSped, "BDCODTIPO") == FTipoLancamentoAutomatico;
  if (L.Produto || (L.Chave != FUltimaChave && !wMesmaEntradaAuto)) {
    if (c195) c195->SetAplicouPlanoCAT(false);
    if (d195) d195->SetAplicouPlanoCAT(false);
    if (c177) c177->SetAplicouPlanoC177(false);
  }
  // 2.
  if (L.Emp > 0) FCodEmp = L.Emp;
  FCODPLACAT = FDAOAcoesExistentes ? FDAOAcoesExistentes->GetCODPLACAT() : 0;
  // 3.
  if (c177) {
    AplicaAcoesMovProdC177(prDAOMov, prDAOSped, p, prChaveTroca, prRefLan);
    return;
  }
  if (!c195 && !d195) return;
  L.Saida = prDAOSped->InheritsFrom("TOKA_EMP_TC195SAIMGR") || prDAOSped->InheritsFrom("TOKA_EMP_TD195SAIMGR");
  L.Aju = c195 ? static_cast<TDAOFactory*>(c195->GetDAOOutrasObrigacoesTributaveis())
               : static_cast<TDAOFactory*>(d195->GetDAOOutrasObrigacoesTributaveis());
  if (!L.Aju) {
    // 13. An observation manager without its adjustment manager gets one, in import posting mode,
    // as its child of the observation's rows.
    const bool wSessao = prDAOSped->GetHugeFileForTpIntegracao();
    if (c195) {
      Toka_emp_tc197PadraoMGR* j = L.Saida ? static_cast<Toka_emp_tc197PadraoMGR*>(
                                                 Toka_emp_tc197saiMGR::CreateMGR(prDAOSped, false, true, wSessao))
                                           : Toka_emp_tc197entMGR::CreateMGR(prDAOSped, false, true);
      c195->SetDAOOutrasObrigacoesTributaveis(j);
      L.Aju = j;
    } else {
      Toka_emp_tD197PadraoMGR* j = L.Saida ? static_cast<Toka_emp_tD197PadraoMGR*>(
                                                 Toka_emp_tD197saiMGR::CreateMGR(prDAOSped, false, true, wSessao))
                                           : Toka_emp_tD197entMGR::CreateMGR(prDAOSped, false, true);
      d195->SetDAOOutrasObrigacoesTributaveis(j);
      L.Aju = j;
    }
    prDAOSped->AddAggregateDAO(L.Aju);
    L.Aju->SetMasterFields("BDCODEMP;BDCHAVE;BDORDEMOBS");
    if (!L.Aju->Active()) {
      TTextoSQL w("select * from ");
      w.Identificador(L.Aju->GetTableName()) << " where 1 = 0";
      L.Aju->CommandText(w.Texto());
    }
  }
  const bool wC595 = c195 && c195->GetTipoOperacao() == tpC595C597;
  TOKA_BASE_TPLANOACOESCATPadrao* a = Acoes();

  // 4. Every matching action.
  for (int k = GetChaveAcoes(p, true); k >= 1; k = GetChaveAcoes(p, false)) {
    prChaveTroca = k;
    // 5. Amounts of the item only on items; the whole-line base of an item only for D195 and C595.
    L.TipCalc = a->GetTIPCALC();
    if (L.TipCalc >= 1 && L.TipCalc <= 4 && !L.Item) continue;
    if (L.TipCalc == 0 && L.Item && !(d195 || (wC595 && !c195->GetAplicouPlanoCAT()))) continue;
    // 6. Value.
    L.Valor = GetValorProcesso(prDAOMov, p, prDaoDifAliq, prDaoAntecipacao);
    if (L.TipCalc == 4) {
      L.Valor = Currency();
      if (L.Item && Moeda(prDAOMov, "BDOUTROSIMP") <= Currency()) continue;
    }
    if (L.Valor <= Currency() && !(EhCATSP() && L.TipCalc == 4)) continue;
    // 7.
    if (c195) c195->SetAplicouPlanoCAT(true);
    if (d195) d195->SetAplicouPlanoCAT(true);
    FUltimaChave = L.Chave;
    std::string wCFOP = p.iCODNAT > 0 ? std::to_string(p.iCODNAT) : std::string();
    // 8, 9. The first digit of the CFOP follows the side of the operation.
    L.Cabecalho = Cabecalho(prDAOMov);
    if (c195 && L.Cabecalho && !wCFOP.empty()) {
      const std::string wUFTer = UpperCase(Trim(Texto(L.Cabecalho, "BDSIGLAUFTER")));
      const std::string wUFEmp = UFEmpresa(L.Cabecalho, L.Emp);
      if (wUFTer == "EX")
        wCFOP[0] = L.Saida ? '7' : '3';
      else if (wUFTer != wUFEmp)
        wCFOP[0] = L.Saida ? '6' : '2';
      else
        wCFOP[0] = L.Saida ? '5' : '1';
    }
    const std::string wCFOP4 = wCFOP.substr(0, 4);
    // 10.
    L.Exclusao = L.Item && L.TipCalc == 4 &&
                 (Moeda(prDAOMov, "BDVLRIPI") > Currency() || Moeda(prDAOMov, "BDISENTASICMS") > Currency() ||
                  Moeda(prDAOMov, "BDOUTRASICMS") > Currency());
    // 11. The observation of the CFOP.
    const bool wGeraObs = Flag(a, "BDGERAROBSERVACAO");
    std::string wNome = "Observação para CFOP " + wCFOP4;
    int wCodigo = 0;
    if (FDAOObservacao && wGeraObs && !L.Exclusao) {
      if (!FDAOObservacoesExistentes) {
        FDAOObservacoesExistentes = TSQLMGR::CreateMgr(this);
        FDAOObservacoesExistentes->CommandText(GetSQLObservacoesExistentes().Texto(), eaOpen);
      }
      const std::string wExp = "CT" + wCFOP4;
      if (FDAOObservacao->Active() && FDAOObservacao->SearchKey("BDCODEXP", {Variant(wExp)})) {
        wNome = FDAOObservacao->FieldByName("BDNOMEOBS").AsString();
        wCodigo = FDAOObservacao->FieldByName("BDCODOBS").AsInteger();
      } else {
        FDAOObservacao->Append();
        if (FDAOObservacoesExistentes->SearchKey("BDCODEXP", {Variant(wExp)})) {
          wNome = FDAOObservacoesExistentes->FieldByName("BDNOMEOBS").AsString();
          Escreve(FDAOObservacao, "BDEDITCHAVE", Variant(FDAOObservacoesExistentes->FieldByName("BDCODOBS").AsInteger()));
        }
        FDAOObservacao->SetSequencialObservacao(FDAOObservacao->GetSequencialObservacao() + 1);
        wCodigo = FDAOObservacao->GetSequencialObservacao();
        if (FDAOObservacao->GetSessaoImp() > 0) Escreve(FDAOObservacao, "BDSESSAO", Variant(FDAOObservacao->GetSessaoImp()));
        Escreve(FDAOObservacao, "BDCODTIPO", Variant(FTipoLancamentoAutomatico));
        Escreve(FDAOObservacao, "BDTIPOOBS", Variant(0));
        Escreve(FDAOObservacao, "BDNOMEOBS", Variant(wNome));
        Escreve(FDAOObservacao, "BDCODEXP", Variant(wExp));
        Escreve(FDAOObservacao, "BDCODOBS", Variant(wCodigo));
        Escreve(FDAOObservacao, "BDALTCODOBS", Variant(1));
        FDAOObservacao->Post();
      }
    }
    // 12.
    if (wCodigo == 0 && !wGeraObs) {
      wCodigo = a->GetCODOBSC195();
      wNome = Texto(a, "BDNOMEOBS");
    }
    // 14. The entry's observation row.
    bool wAchou = false;
    if (!L.Exclusao) {
      wAchou = prDAOSped->Active() && prDAOSped->SearchKey("BDCODEMP;BDCHAVE;BDCODTIPO;BDCODOBS",
                                                           {Variant(L.Emp), Variant(L.Chave),
                                                            Variant(FTipoLancamentoAutomatico), Variant(wCodigo)});
      if (!wAchou) {
        int wMaior = 0;
        for (prDAOSped->First(); !prDAOSped->Eof(); prDAOSped->Next())
          if (Inteiro(prDAOSped, "BDCODEMP") == L.Emp && Inteiro(prDAOSped, "BDCHAVE") == L.Chave)
            wMaior = std::max(wMaior, Inteiro(prDAOSped, "BDORDEMOBS"));
        FORDEMOBS = wMaior + 1;
        prDAOSped->Append();
        if (prDAOSped->GetSessaoImp() > 0) Escreve(prDAOSped, "BDSESSAO", Variant(prDAOSped->GetSessaoImp()));
        Escreve(prDAOSped, "BDCODEMP", Variant(L.Emp));
        Escreve(prDAOSped, "BDCHAVE", Variant(L.Chave));
        Escreve(prDAOSped, "BDORDEMOBS", Variant(FORDEMOBS));
        if (c195) Escreve(prDAOSped, "BDORDEM", Variant(FORDEMOBS));
        if (wCodigo > 0) Escreve(prDAOSped, "BDCODOBS", Variant(wCodigo));
        if (!wGeraObs) Escreve(prDAOSped, "BDALTCODOBS", Variant(wCodigo));
        Escreve(prDAOSped, "BDNOMEOBS", Variant(wNome));
        Escreve(prDAOSped, "BDCODTIPO", Variant(FTipoLancamentoAutomatico));
        if (wC595) Escreve(prDAOSped, "BDTIPOOPERACAO", Variant("C595"));
        prDAOSped->Post();
        FORDEMOUTOBR = 0;
      }
    }
    L.OrdemObs = L.Exclusao ? FORDEMOBS : Inteiro(prDAOSped, "BDORDEMOBS");
    // 15.
    if ((wAchou || L.Exclusao) && L.Aju->Active() && !L.Aju->IsEmpty() && GetAJUSTEPRODUTOAssigned() &&
        (FForcaPorProdutos || GetAJUSTEPRODUTOChecked())) {
      int wMaior = 0;
      for (L.Aju->First(); !L.Aju->Eof(); L.Aju->Next())
        if (Inteiro(L.Aju, "BDCODEMP") == L.Emp && Inteiro(L.Aju, "BDCHAVE") == L.Chave &&
            Inteiro(L.Aju, "BDORDEMOBS") == L.OrdemObs)
          wMaior = std::max(wMaior, Inteiro(L.Aju, "BDORDEMOUTOBR"));
      FORDEMOUTOBR = wMaior;
    }
    // 16. SEF-SC and AJUSTE plans switch an entry to rows per product when its lines change rate.
    if (EhSEFSC() || EhAjuste()) {
      if (L.Chave != FChaveMovimento) {
        FForcaPorProdutos = false;
        FAliqICMSProd = Currency();
      }
      if (!(FForcaPorProdutos || GetAJUSTEPRODUTOChecked())) {
        const Currency wAliq = Moeda(prDAOMov, "BDALIQICMS");
        if (FAliqICMSProd == Currency()) FAliqICMSProd = wAliq;
        FChaveMovimento = L.Chave;
        if (wAliq != FAliqICMSProd) {
          FForcaPorProdutos = true;
          // The rows written before the switch go to the switching line's product: the entry keeps
          // the sum of all its lines, and every later line writes rows of its own product.
          const std::string wProd = Texto(prDAOMov, "BDCODPRODARQ");
          for (L.Aju->First(); !L.Aju->Eof(); L.Aju->Next())
            if (Inteiro(L.Aju, "BDCODEMP") == L.Emp && Inteiro(L.Aju, "BDCHAVE") == L.Chave &&
                Inteiro(L.Aju, "BDORDEMOBS") == L.OrdemObs && Trim(Texto(L.Aju, "BDCODSAIDA")).empty()) {
              L.Aju->Edit();
              Escreve(L.Aju, "BDCODSAIDA", Variant(wProd));
              Escreve(L.Aju, "BDCODPRODARQ", Variant(wProd));
              if (TField* o = prDAOMov->FindField("BDORDVINCPRO"); o && !o->IsNull())
                Escreve(L.Aju, "BDORDVINCPRO", o->AsVariant());
              L.Aju->Post();
            }
        }
      }
    }
    // 17. Complement.
    if (EhCATSP())
      L.Complemento = wCFOP4;
    else if (EhSEFSC() || EhAjuste())
      L.Complemento = GetDESCCOMPL197(a, false);
    else
      L.Complemento = wNome;
    // 18, 19.
    FCalculaSubAjuste = false;
    PreencheDAOC197(L, a->GetCODAJUC197());
    if (const int wSub = Inteiro(a, "BDSUBCODAJUC197"); wSub > 0) {
      FCalculaSubAjuste = true;
      PreencheDAOC197(L, wSub);
    }
  }
}

void TOKA_BASE_TPLANOACOESCATPadrao::PreencheDAOC197(TLinhaImportacao& L, int prCodigo) {
  TOKA_BASE_TPLANOACOESCATPadrao* a = Acoes();
  TDAOFactory* j = L.Aju;
  Currency wValor = L.Valor;  // the working value
  const int wBDValor = Inteiro(a, "BDVALOR");
  const bool wPercentual = (EhSEFSC() && wBDValor >= 1 && wBDValor <= 3) || (EhAjuste() && wBDValor == 0);
  const bool wTemPerc = a->Coluna("BDPERCENTUAL") != nullptr;
  const Currency wPerc = Moeda(a, "BDPERCENTUAL");
  // 1. Product grouping.
  bool wPorProduto = FForcaPorProdutos || GetAJUSTEPRODUTOChecked();
  if ((EhSEFSC() || EhAjuste()) && !L.Mov->FindField("BDCODPRODARQ")) wPorProduto = false;
  const std::string wProd = Texto(L.Mov, "BDCODPRODARQ");
  // 2. Search.
  bool wAchou = false;
  if (j->Active())
    for (j->First(); !j->Eof(); j->Next()) {
      if (Inteiro(j, "BDCODEMP") != L.Emp || Inteiro(j, "BDCHAVE") != L.Chave || Inteiro(j, "BDORDEMOBS") != L.OrdemObs ||
          Inteiro(j, "BDCODAJU") != prCodigo)
        continue;
      if (!Trim(L.Complemento).empty() && Texto(j, "BDDESCCOMPL") != L.Complemento) continue;
      if (wPorProduto && (EhSEFSC() || EhAjuste()) && Texto(j, "BDCODSAIDA") != wProd) continue;
      wAchou = true;
      break;
    }
  if (!wAchou && wPorProduto && EhAjuste() && j->Active()) {
    // The row without product of the same observation, complement and code gives way.
    for (j->First(); !j->Eof(); j->Next())
      if (Inteiro(j, "BDCODEMP") == L.Emp && Inteiro(j, "BDCHAVE") == L.Chave && Inteiro(j, "BDORDEMOBS") == L.OrdemObs &&
          Inteiro(j, "BDCODAJU") == prCodigo && Texto(j, "BDDESCCOMPL") == L.Complemento &&
          j->FieldByName("BDCODSAIDA").IsNull()) {
        j->Delete();
        break;
      }
  }
  // The item's amount of calculation types 1 to 3.
  auto MontanteItem = [&]() -> Currency {
    switch (L.TipCalc) {
      case 1:
        return Moeda(L.Mov, "BDISENTASICMS");
      case 2: {
        TDAOFactory* r = L.Mov->GetDaoAgregado("TOKA_EMP_TMOVIMPRETSPPADRAODBMGR");
        if (r && r->Active() &&
            r->SearchKey("BDCODEMP;BDCHAVE;BDORDEM", {Variant(L.Emp), Variant(L.Chave), Variant(L.Ordem)}))
          return Moeda(r, "BDIMPSUBSTITUIDO");
        return Currency();
      }
      case 3:
        return Moeda(L.Mov, "BDOUTRASICMS");
      case 4:
        return Moeda(L.Mov, "BDOUTROSIMP");
      default:
        return Currency();
    }
  };
  const char* wColunaContada = L.TipCalc == 1   ? "BDISENTASICMS"
                               : L.TipCalc == 2 ? "BDIMPSUBSTITUIDO"
                               : L.TipCalc == 3 ? "BDOUTRASICMS"
                               : L.TipCalc == 4 ? "BDOUTROSIMP"
                                                : "";
  auto Transforma = [&](Currency w) {
    if (!wTemPerc) return w;
    return wBDValor == 3 ? RoundCurrency(w * wPerc, 2) : RoundCurrency(w * wPerc / Currency(100), 2);
  };
  auto Valores = [&](Currency w, bool prSoma) {
    auto Poe = [&](const char* c) {
      Currency v = prSoma ? Moeda(j, c) + w : w;
      Escreve(j, c, Variant(v));
    };
    if (!EhAjuste()) {
      if (a->GetLANCAREM() == 0)
        Poe("BDVLRICMS");
      else if (a->GetLANCAREM() == 1)
        Poe("BDOUTVLR");
    } else if (wBDValor == 0 || wBDValor == 1) {
      Poe("BDVLRICMS");
    } else if (wBDValor == 2) {
      Poe("BDOUTVLR");
    }
  };
  if (wAchou) {
    // 3. Add to the row.
    if (L.TipCalc == 4) {
      if (!EhCATSP()) return;
      if (Moeda(j, "BDALIQICMS") == Currency() && Moeda(L.Mov, "BDOUTROSIMP") > Currency()) {
        j->Edit();
        Escreve(j, "BDALIQICMS", Variant(Currency::FromRaw(100)));
        j->Post();
      }
      return;
    }
    j->Edit();
    if (L.TipCalc >= 1 && L.TipCalc <= 3) wValor = MontanteItem() - Moeda(j, wColunaContada);
    if (wPercentual && wPerc > Currency()) Escreve(j, "BDALIQICMS", Variant(wPerc));
    if (const int x = Inteiro(a, "BDORDEMITEM1400"); x > 0) Escreve(j, "BDORDEMITEM1400", Variant(x));
    if (L.TipCalc >= 1) Escreve(j, "BDCODTIPO", Variant(FTipoLancamentoAutomatico));
    if (wPercentual) {
      Escreve(j, "BDBICMS", Variant(Moeda(j, "BDBICMS") + wValor));
      wValor = Transforma(wValor);
    }
    Valores(wValor, true);
    j->Post();
  } else {
    // 4. A new row.
    if (L.Exclusao) return;
    if (L.TipCalc == 4 && Moeda(L.Mov, "BDOUTROSIMP") <= Currency()) return;
    if (j->Active() && !j->IsEmpty() && Inteiro(j, "BDCODEMP") == L.Emp && Inteiro(j, "BDCHAVE") == L.Chave &&
        Inteiro(j, "BDORDEMOBS") == L.OrdemObs)
      FORDEMOUTOBR = std::max(FORDEMOUTOBR, Inteiro(j, "BDORDEMOUTOBR"));
    // The order after the highest the observation holds.
    int wMaior = 0;
    if (j->Active())
      for (j->First(); !j->Eof(); j->Next())
        if (Inteiro(j, "BDCODEMP") == L.Emp && Inteiro(j, "BDCHAVE") == L.Chave && Inteiro(j, "BDORDEMOBS") == L.OrdemObs)
          wMaior = std::max(wMaior, Inteiro(j, "BDORDEMOUTOBR"));
    FORDEMOUTOBR = std::max(FORDEMOUTOBR, wMaior) + 1;
    j->Append();
    if (L.Obs->GetSessaoImp() > 0) Escreve(j, "BDSESSAO", Variant(L.Obs->GetSessaoImp()));
    Escreve(j, "BDCODEMP", Variant(L.Emp));
    Escreve(j, "BDCHAVE", Variant(L.Chave));
    Escreve(j, "BDORDEMOBS", Variant(L.OrdemObs));
    Escreve(j, "BDORDEMOUTOBR", Variant(FORDEMOUTOBR));
    Escreve(j, "BDCODAJU", Variant(prCodigo));
    if (wPorProduto && (EhSEFSC() || EhAjuste()) && L.Produto) {
      if (TField* o = L.Mov->FindField("BDORDVINCPRO"); o && !o->IsNull()) Escreve(j, "BDORDVINCPRO", o->AsVariant());
      Escreve(j, "BDCODSAIDA", Variant(wProd));
      Escreve(j, "BDCODPRODARQ", Variant(wProd));
    }
    if (L.Cabecalho && dynamic_cast<TDAOFactoryLancamento_YKMGR*>(L.Mov)) {
      Escreve(j, "BDCODTER", Variant(Inteiro(L.Cabecalho, "BDCODTER")));
      Escreve(j, "BDNOMETER", Variant(Texto(L.Cabecalho, "BDNOMETER")));
      Escreve(j, "BDCNPJTER", Variant(Texto(L.Cabecalho, "BDCNPJ")));
    }
    if (wPercentual) {
      Escreve(j, "BDBICMS", Variant(wValor));
      wValor = Transforma(wValor);
    }
    Valores(wValor, false);
    if (L.TipCalc == 4)
      Escreve(j, "BDALIQICMS", Variant(Currency::FromRaw(100)));
    else if (wPercentual && wTemPerc)
      Escreve(j, "BDALIQICMS", Variant(wPerc));
    if (const int x = Inteiro(a, "BDORDEMITEM1400"); x > 0) Escreve(j, "BDORDEMITEM1400", Variant(x));
    Escreve(j, "BDDESCCOMPL", Variant(L.Complemento));
    Escreve(j, "BDORIGEMPROD", Variant(L.Saida ? 2 : 1));
    const bool wSub = FCalculaSubAjuste && EhAjuste();
    Escreve(j, "BDCODAJUPAD", Variant(Texto(a, wSub ? "BDCODAJUPAD_SUBAJU" : "BDCODAJUPAD")));
    Escreve(j, "BDDESCAJU", Variant(Texto(a, wSub ? "BDDESCAJU_SUBAJU" : "BDDESCAJU")));
    Escreve(j, "BDCODTIPO", Variant(FTipoLancamentoAutomatico));
    j->Post();
  }
  // 5. The item's amount accounted for in the row, so the next call adds only its growth.
  if (L.Item && *wColunaContada && j->FindField(wColunaContada)) {
    j->Edit();
    Escreve(j, wColunaContada, Variant(MontanteItem()));
    j->Post();
  }
}

bool TOKA_BASE_TPLANOACOESCATPadrao::VerificaParametros1970(const std::string& prCodigo, bool prSaida,
                                                            const std::string& prCFOP, TDAOFactory* prDAOMov) {
  if (prCodigo.rfind("PE03", 0) != 0) return false;
  TOKA_BASE_TPLANOACOESCATPadrao* a = Acoes();
  const std::string wCST = Trim(Texto(prDAOMov, "BDCSTICMS"));
  if (prSaida) return !prCFOP.empty() && prCFOP[0] == '5' && !wCST.empty() && wCST[0] != '0' && Flag(a, "BDSAIINCENTIVADAPORIMP");
  return !prCFOP.empty() && prCFOP[0] == '3' && (wCST == "151" || wCST == "190") && Flag(a, "BDOPEDIFIMPORTACAO");
}

void TOKA_BASE_TPLANOACOESCATPadrao::AplicaAcoesMovProdC177(TDAOFactory* prDAOMov, TDAOFactory* prDAOSped,
                                                            TParametroFiltroTrocaCAT& p, int& prChaveTroca,
                                                            int prRefLan) {
  auto* c177 = dynamic_cast<TOKA_EMP_TMOVPROPADRAOC177MGR*>(prDAOSped);
  if (!c177 || !prDAOMov) return;
  const bool wSaida = !prDAOMov->InheritsFrom("TOKA_EMP_TMOVPROENTMGR");
  TOKA_BASE_TPLANOACOESCATPadrao* a = Acoes();
  const int wEmp = Inteiro(prDAOMov, "BDCODEMP"), wChave = Inteiro(prDAOMov, "BDCHAVE"),
            wOrdem = Inteiro(prDAOMov, "BDORDEM"), wOrdemPro = Inteiro(prDAOMov, "BDORDEMPRO");
  CarregaInfAd56();
  std::string wCodigo, wDescricao;
  for (int k = GetChaveAcoes(p, true); k >= 1; k = GetChaveAcoes(p, false)) {
    prChaveTroca = k;
    // 1. The code of the action's additional information (kept from the previous action when the
    // table lacks it).
    const int wGiaf = Inteiro(a, "BDCODITEMGIAF");
    for (size_t i = 0; i < FInfAd56Ordem.size(); ++i)
      if (FInfAd56Ordem[i] == wGiaf && wGiaf > 0) {
        wCodigo = FInfAd56Codigo[i];
        wDescricao = FInfAd56Descricao[i];
      }
    // 2. Without its register configuration no further action is tried.
    if (!GetValoresConfSped(wCodigo, wEmp, wSaida ? 1 : 0, prRefLan)) return;
    // 3.
    const std::string wCFOP = p.iCODNAT > 0 ? std::to_string(p.iCODNAT) : std::string();
    if (c177->Active() && c177->SearchKey("BDCODEMP;BDCHAVE;BDORDEM;BDORDEMPRO",
                                          {Variant(wEmp), Variant(wChave), Variant(wOrdem), Variant(wOrdemPro)}))
      continue;
    // 4.
    c177->Append();
    c177->SetAplicouPlanoC177(true);
    if (c177->GetSessaoImp() > 0) Escreve(c177, "BDSESSAO", Variant(c177->GetSessaoImp()));
    Escreve(c177, "BDCODEMP", Variant(wEmp));
    Escreve(c177, "BDCHAVE", Variant(wChave));
    Escreve(c177, "BDORDEM", Variant(wOrdem));
    Escreve(c177, "BDORDEMPRO", Variant(wOrdemPro));
    Escreve(c177, "BDCODINFAD", Variant(wGiaf));
    Escreve(c177, "BDDESCCODINFAD", Variant(wDescricao));
    Escreve(c177, "BDOPEINCENTIVADA", Variant("TRUE"));
    Escreve(c177, "BDINCENTIVOTRANSP", Variant(TextoFlagPlanoCAT(Flag(a, "BDINCENTIVOTRANSP"))));
    Escreve(c177, wSaida ? "BDSAIINCENTIVADAPORIMP" : "BDOPEDIFIMPORTACAO",
            Variant(TextoFlagPlanoCAT(VerificaParametros1970(wCodigo, wSaida, wCFOP, prDAOMov))));
    Escreve(c177, "BDPERCREDPRESUMIDO", Variant(FPercentual));
    Escreve(c177, "BDCODTIPO", Variant(FTipoLancamentoAutomatico));
    c177->Post();
  }
}

}  // namespace escrita
