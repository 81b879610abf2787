// The plan manager's answer to which row of a plan applies to a document line: the in-memory rows,
// the row test with its filter rules, the memo of answers, the product caches and the records the
// period run and the Reducao Z import take from a match.

#include <memory>
#include <set>

#include "entries/headers/NaturezaOperacao.h"
#include "plans/engine/uOKA_BASE_TPLANOACOESTROCADBMGR.h"
#include "plans/engine/uTNCMDBMGR.h"
#include "platform/kvt/dao/EmpresasMGR.h"
#include "platform/kvt/dao/Escopos.h"
#include "platform/kvt/dao/TiposOnline.h"
#include "platform/rtl/StrUtils.h"

namespace escrita {

namespace uOKA_BASE_TPLANOACOESTROCADBMGRCorrespondencia_ {

// What a filter rule decided.
enum TResultadoRegra { rrProximo, rrConfere, rrRejeita, rrNada };

// The group a filter name counts in (a group counts once per row), empty for none.
std::string GrupoDoCampo(const std::string& prNome) {
  if (prNome == "SCNPJTER" || prNome == "SCNPJTER2" || prNome == "SNOMETER") return "PARTICIPANTE";
  if (prNome == "SCODSAIDA" || prNome == "SCODENTRADA") return "PRODUTO";
  if (prNome == "INCMPROD" || prNome == "SCLASSNCM" || prNome == "SNOMENCM") return "NCM";
  return {};
}

// Text names whose mismatch does not reject a row.
bool campoEhExcecao(const std::string& prNome) {
  for (const char* n : {"SCNPJTER", "SCNPJTER2", "SNOMETER", "SCODSAIDA", "SCODENTRADA", "SCNPJTERAUX", "SCLASSNCM",
                        "SNOMENCM"})
    if (prNome == n) return true;
  return false;
}

bool Contem(const TStringList& prLista, const std::string& prTexto) {
  int i = 0;
  return prLista.Find(prTexto, i);
}

// prClassificacao equals prDocumento or is its beginning.
bool CobreClassificacao(const std::string& prClassificacao, const std::string& prDocumento) {
  const std::string c = UpperCase(Trim(prClassificacao));
  return !c.empty() && prDocumento.compare(0, c.size(), c) == 0;
}

TAcoesPlanoTroca GetAcoesPlanoTroca(int prAcao) {
  return prAcao == 1 ? taZerar : prAcao == 2 ? taBCxAliq : taManter;
}

}  // namespace uOKA_BASE_TPLANOACOESTROCADBMGRCorrespondencia_

using namespace uOKA_BASE_TPLANOACOESTROCADBMGRCorrespondencia_;

// ---- in-memory rows

void TOKA_BASE_TPLANOACOESTROCAMGR::preencheListaPlanoAcoes(TOKA_BASE_TPLANOACOESTROCA* prLinhas) {
  auto* wLinhas = static_cast<TOKA_BASE_TPLANOACOESTROCAMGR*>(prLinhas);
  TGuardaPosicao wPosicao(*wLinhas);
  TOKA_BASE_TPLANOACOESTROCA_F11MGR* wTer = wLinhas->GetParticipantes();
  TOKA_BASE_TPLANOACOESTROCA_F11MGR* wNCM = wLinhas->GetNCM();
  for (wLinhas->First(); !wLinhas->Eof(); wLinhas->Next()) {
    const int wPlano = wLinhas->GetCODPLATROCA(), wChave = wLinhas->GetCHAVE();
    const std::string wTexto = std::to_string(wPlano) + "|" + std::to_string(wChave);
    if (FlistaPlanoAcoes->IndexOf(wTexto) >= 0) continue;
    auto* a = new TAcoesExistentes();
    FlistaPlanoAcoes->AddObject(wTexto, a);
    a->CarregaRegistro(*wLinhas);
    auto wLeLista = [&](TOKA_BASE_TPLANOACOESTROCA_F11MGR* prLista, auto prAcao) {
      if (!prLista || !prLista->Active() || prLista->IsEmpty()) return;
      if (!prLista->SearchKey("BDCODPLATROCA;BDCHAVE", {Variant(wPlano), Variant(wChave)})) return;
      for (; !prLista->Eof() && prLista->GetCODPLATROCA() == wPlano && prLista->GetCHAVE() == wChave; prLista->Next())
        prAcao(*prLista);
    };
    wLeLista(wTer, [&](TDAOFactory& l) {
      if (FPlanoTrocaNaConsulta) {
        a->FParticipantes.Add(l.FieldByName("BDCODTER").AsString());
      } else {
        const std::string wNome = UpperCase(Trim(l.FieldByName("BDNOMETER").AsString()));
        const std::string wCNPJ = UpperCase(Trim(l.FieldByName("BDCNPJTER").AsString()));
        if (!wNome.empty()) a->FParticipantesNome.Add(wNome);
        if (!wCNPJ.empty()) a->FParticipantesCNPJ.Add(wCNPJ);
      }
    });
    wLeLista(wNCM, [&](TDAOFactory& l) {
      a->FListaNCM.Add(l.FieldByName("BDNCMPROD").AsString());
      if (FPlanoTrocaNaConsulta) return;
      const std::string wNome = UpperCase(Trim(l.FieldByName("BDNOMENCM").AsString()));
      const std::string wClasse = UpperCase(Trim(l.FieldByName("BDCLASSIFICACAO").AsString()));
      if (!wNome.empty()) a->FListaNCMNome.Add(wNome);
      if (!wClasse.empty()) a->FListaNCMClass.Add(wClasse);
    });
    a->SetValores();
  }
}

void TOKA_BASE_TPLANOACOESTROCAMGR::preenchePropriedades() {
  FListaProp.clear();
  FListaTypes.clear();
  for (int i = 3; i < FCountP; ++i) {
    const std::string wNome = UpperCase(FPropList[i].Nome);
    FListaProp[i] = wNome;
    FListaTypes[wNome] = wNome[0];
  }
}

// ---- matching

int TOKA_BASE_TPLANOACOESTROCAMGR::GetChaveAcoes(TParametroFiltroTroca* prParametro, int prCodPlaTroca,
                                                 TDAOFactory* prDAORegistro, TStringList* prListaSql) {
  if (!FDAOAcoesExistentes || !prParametro || !FDAOAcoesExistentes->Active() || FDAOAcoesExistentes->IsEmpty())
    return 0;
  if (FlistaPlanoAcoes->Count() != FDAOAcoesExistentes->RecordCount()) preencheListaPlanoAcoes(FDAOAcoesExistentes);
  if (!FListParametro) {
    FListParametro = std::make_unique<TStringList>(true);
    FListParametro->SetSorted(true);
    FListParametro->SetCaseSensitive(true);
  }
  if (FListaPlaTrocas && FListaPlaTrocas->Count() > 0 && StrToIntDef((*FListaPlaTrocas)[0], 0) == prCodPlaTroca) {
    FPossuiDadosC195C197 = FPossuiDadosC595C597 = false;
    FLancarEmICMSAcao = FAgrupProdC197 = FAgrupProdC597 = FLancarEmIPIAcao = FValorICMSSTAcao = 0;
    FZerarVlr = false;
    FIndiceProximoPlano = 0;
  }
  if (!FPropList) {
    FPropList = TParametroFiltroTroca::Propriedades();
    FCountP = TParametroFiltroTroca::cQtdPropriedades;
  }
  // ConcatenaParametro: the plan, then every value from the kind on.
  std::string wParametro = std::to_string(prCodPlaTroca);
  for (int i = 2; i < FCountP; ++i) wParametro += ";" + prParametro->GetConteudo(i);
  if (FListaProp.empty()) preenchePropriedades();

  int i = 0;
  if (FListParametro->Find(wParametro, i)) {
    auto* wItem = static_cast<TObjItem*>(FListParametro->Objects(i));
    if (wItem->FChave > 0 && wItem->FPlano) {
      FPlanoAtual = wItem->FPlano;
      VerificaChavesParaContabilizar(wItem->FPlano, prParametro);
      PreencheCamposPlanoAtual(wItem->FPlano);
      MarcaReducaoZ(wItem->FPlano, prParametro, prDAORegistro, prListaSql);
    }
    return wItem->FChave;
  }

  // With one plan loaded (no plan list) every search is the first of its line: a search that
  // missed must not leave the next line starting past the plan's rows.
  if (prCodPlaTroca <= 0 || !FListaPlaTrocas || FListaPlaTrocas->Count() == 0) FIndiceProximoPlano = 0;
  const int n = FlistaPlanoAcoes->Count();
  bool wPlanoVisto = false;
  int wChave = 0;
  TAcoesExistentes* wUltimo = nullptr;
  int k = FIndiceProximoPlano;
  for (; k < n; ++k) {
    auto* r = static_cast<TAcoesExistentes*>(FlistaPlanoAcoes->Objects(k));
    if (prCodPlaTroca > 0 && r->BDCODPLATROCA != prCodPlaTroca) {
      if (wPlanoVisto) break;
      continue;
    }
    wPlanoVisto = true;
    wUltimo = r;
    if (TestaLinha(r, prParametro)) {
      wChave = r->BDCHAVE;
      break;
    }
  }
  FIndiceProximoPlano = k;
  FListParametro->AddObject(wParametro, new TObjItem(wChave, wUltimo));
  if (wChave > 0) {
    VerificaChavesParaContabilizar(wUltimo, prParametro);
    FPlanoAtual = wUltimo;
    FCodPlaTroca = wUltimo->BDCODPLATROCA;
    PreencheCamposPlanoAtual(wUltimo);
    MarcaReducaoZ(wUltimo, prParametro, prDAORegistro, prListaSql);
  }
  return wChave;
}

bool TOKA_BASE_TPLANOACOESTROCAMGR::TestaLinha(TAcoesExistentes* R, TParametroFiltroTroca* D) {
  if (R->BDAPLICAACOES == "TRUE" && (D->GetdVlrPIS() == 0 || D->GetdVlrCofins() == 0)) return false;
  int wConferidos = 0, wExcluidos = 0;
  const int wTipo = D->GetiTIPOLAN();
  const std::string wLadoOposto = (wTipo == 2 || wTipo == 3) ? "ENTFIL" : "SAIFIL";
  const int t = R->BDTIPOLAN;
  const bool wTipoConfere = (t == 0 && (wTipo == 1 || wTipo == 2)) || (t == 4 && (wTipo == 5 || wTipo == 6)) || t == wTipo;
  const int wQtd = R->BDQTDFILTRO;
  if (wTipoConfere) {
    wConferidos = 1;
    std::set<std::string> wGrupos;  // InicializaCampos: no group marked yet
    const std::string& wCNPJ = D->GetsCNPJTER();
    const std::string& wNomeTer = D->GetsNOMETER();
    for (int i = 3; i < FCountP; ++i) {
      const std::string& N = FListaProp[i];
      const char wLetra = FListaTypes[N];
      const std::string T = D->GetConteudo(i);
      TResultadoRegra r = rrNada;
      auto VInt = [&] { return R->GetValueInteger(N); };
      auto VTxt = [&] { return R->GetValueString(N); };
      const bool wRedZ = wTipo == 3;
      if (N == "SCLASSNAT") {
        r = rrProximo;
      } else if (wRedZ && ((N == "ICODNAT" && D->GetiCODNAT() == -1) || (N == "ICODTER" && D->GetiCODTER() == 0) ||
                           (N == "ICODTER" && D->GetiCODTER() >= 1 && !wCNPJ.empty()) ||
                           (N == "SCNPJTER" && wCNPJ.empty()) || (N == "SNOMETER" && wNomeTer.empty()))) {
        const bool wTerComDados = N == "ICODTER" && (!wCNPJ.empty() || !wNomeTer.empty());
        if (!wTerComDados) {
          const bool wDefinido = wLetra == 'S' ? !Trim(VTxt()).empty() : VInt() > 0;
          if (wDefinido) ++wExcluidos;
        }
        r = rrProximo;
      } else if (Contem(*FListaCamposTerProd, N)) {
        r = wGrupos.count("PRODUTO") ? rrProximo : static_cast<TResultadoRegra>(TestaProduto(R, D, N));
      } else if (N == "ICODPROD" && (!D->GetsCodSaida().empty() || !D->GetsCodEntrada().empty())) {
        r = rrProximo;
      } else if (N == "ICODTER" && (!wCNPJ.empty() || !wNomeTer.empty())) {
        r = rrProximo;
      } else if (N == "ICODNAT" && VInt() > 0) {
        const std::string c = ClassificacaoNatureza(VInt());
        r = CobreClassificacao(c, UpperCase(Trim(D->GetsCLASSNAT()))) ? rrConfere : rrRejeita;
      } else if (N == "SCFOPS" && !Trim(VTxt()).empty()) {
        if (R->GetValueInteger("ICODNAT") == 0) {
          const std::string wClasse = UpperCase(Trim(D->GetsCLASSNAT()));
          const std::string V = UpperCase(R->GetValueString("SCFOPS"));
          r = !wClasse.empty() && V.find(wClasse) != std::string::npos ? rrConfere : rrRejeita;
        }
      } else if (N == "INCMPROD") {
        if (R->FListaNCM.Count() > 0)
          r = Contem(R->FListaNCM, T) || NCMDaListaCobre(R, UpperCase(Trim(D->GetsCLASSNCM()))) ? rrConfere
                                                                                               : rrRejeita;
      } else if (N == "SCLASSNCM") {
        if (R->FListaNCMClass.Count() > 0 && !T.empty())
          r = Contem(R->FListaNCMClass, T) || NCMDaListaCobre(R, T) ? rrConfere : rrRejeita;
      } else if (N == "SNOMENCM") {
        if (R->FListaNCMNome.Count() > 0 && !Trim(R->BDNOMENCM).empty() && Contem(R->FListaNCMNome, T)) r = rrConfere;
      } else if (((N == "ICODCEST" || N == "ICODATVM" || N == "ICODCID") && VInt() > 0) ||
                 (N == "ICONSUFINALFIL" && VInt() >= 0)) {
        r = StrToIntDef(T, 0) == VInt() ? rrConfere : rrRejeita;
      } else if (N == "ICONDPGTOFIL") {
        if (VInt() >= 0) r = StrToIntDef(T, 0) == VInt() ? rrConfere : rrRejeita;
      } else if (N == "ITERPJPF" && VInt() > 0) {
        // The kind of person by the digits of the document: 14 a legal person, 11 a natural one,
        // with or without punctuation.
        if (D->GetsCNPJTERAux().empty()) D->SetSCNPJTERAux(D->GetsCNPJTER());
        const size_t wDigitos = SoNumeros(D->GetsCNPJTERAux()).size();
        const int V = VInt();
        r = (V == 1 && wDigitos == 14) || (V == 2 && wDigitos == 11) ? rrConfere : rrRejeita;
      } else if (N == "ICODTER") {
        if (R->FParticipantes.Count() > 0) r = Contem(R->FParticipantes, T) ? rrConfere : rrRejeita;
      } else if (N == "SCNPJTER" || N == "SCNPJTER2") {
        if (R->FParticipantesCNPJ.Count() > 0 && !T.empty() && Contem(R->FParticipantesCNPJ, T)) r = rrConfere;
      } else if (N == "SNOMETER") {
        if (R->FParticipantesNome.Count() > 0 && !Trim(R->BDNOMETER).empty() && Contem(R->FParticipantesNome, T))
          r = rrConfere;
      } else if (wLetra == 'S' && !Trim(VTxt()).empty()) {
        if (N != "SCNPJTERAUX") r = UpperCase(VTxt()) == T ? rrConfere : campoEhExcecao(N) ? rrNada : rrRejeita;
      } else if (wLetra == 'C' && R->GetValueCurrency(N) > Currency()) {
        const Currency V = R->GetValueCurrency(N);
        Currency A;
        if (!Currency::TryParse(T, A)) A = Currency();
        if (A == Currency(-1)) {
          ++wExcluidos;
        } else {
          const bool wConfere = N == "CVLRMENORQUE" ? A < V : N == "CVLRMAIORQUE" ? A > V : A == V;
          r = wConfere ? rrConfere : rrRejeita;
        }
      } else if (wLetra == 'I' && VInt() > 0) {
        if (StrToIntDef(T, 0) == VInt()) {
          r = rrConfere;
        } else {
          if (N.find(wLadoOposto) != std::string::npos) ++wExcluidos;
          r = rrRejeita;
        }
      }
      if (r == rrProximo) continue;
      if (r == rrConfere) {
        const std::string g = GrupoDoCampo(N);
        if (g.empty() || !wGrupos.count(g)) ++wConferidos;
        if (!g.empty()) wGrupos.insert(g);
      }
      if (r == rrRejeita) break;
      if (wQtd - wExcluidos == wConferidos) break;
    }
  }
  return wQtd - wExcluidos == wConferidos;
}

int TOKA_BASE_TPLANOACOESTROCAMGR::TestaProduto(TAcoesExistentes* R, TParametroFiltroTroca* D,
                                                const std::string& prNome) {
  const int wOrigem = D->GetiOrigemProd();
  const std::string wDesc = UpperCase(Trim(D->GetsDescProd()));
  const std::string wEAN = Trim(D->GetsCodEan());
  const std::string wCodSaida = UpperCase(Trim(D->GetsCodSaida()));
  if (wOrigem == 1) {
    if (!FListaProdPlano && (!wDesc.empty() || !wEAN.empty()))
      SetProdutosEntrada(FCodPlaTroca, FWhereCacheProdutosEntrada, FReferencia);
    if (FListaProdPlano && FListaProdBase) {
      const std::string P = !Trim(D->GetsCNPJTER()).empty()
                                ? UpperCase(Trim(D->GetsCNPJTER())) + "||" + Trim(D->GetsCodEntrada())
                                : UpperCase("|" + Trim(D->GetsNOMETER()) + "|" + Trim(D->GetsCodEntrada()));
      int i = -1;
      bool wAchou = !wDesc.empty() && FListaProdBase->Find(P + "|" + wDesc + "|", i);
      if (!wAchou && !wEAN.empty()) wAchou = FListaProdBase->Find(P + "||" + wEAN, i);
      int j = -1;
      if (wAchou &&
          FListaProdPlano->Find(std::to_string(R->BDCODPLATROCA) + "|" + std::to_string(R->BDCHAVE), j) &&
          static_cast<TValor*>(FListaProdPlano->Objects(j))->wValor ==
              static_cast<TValor*>(FListaProdBase->Objects(i))->wValor)
        return rrConfere;
    }
  }
  if (prNome == "SCODSAIDA" && (wOrigem == 1 || wOrigem == 2)) {
    const std::string wSaidaLinha = UpperCase(Trim(R->GetValueString("SCODSAIDA")));
    if (!wCodSaida.empty() && wSaidaLinha == wCodSaida) return rrConfere;
    const std::string wUnica = UpperCase(Trim(R->BDDESCRICAOUNICA));
    if (!wUnica.empty() && !Trim(R->BDCODIGOEAN).empty() && wUnica == wDesc && Trim(R->BDCODIGOEAN) == wEAN)
      return rrConfere;
    if (!Trim(R->BDDESCPROD).empty() && UpperCase(Trim(R->BDDESCPROD)) == wDesc &&
        (wSaidaLinha.empty() || wSaidaLinha == wCodSaida))
      return rrConfere;
    if (!wUnica.empty() && !R->BDPRODVINC && wUnica == wDesc) {
      // A description the importer already tied to another of the company's codes is not this one.
      if (!FListaProdutosExistentes) return rrConfere;
      auto e = FListaProdutosExistentes->find(wDesc);
      if (e != FListaProdutosExistentes->end()) {
        if (e->second == wCodSaida) return rrConfere;
      } else {
        (*FListaProdutosExistentes)[wUnica] = wCodSaida;
        return rrConfere;
      }
    }
    if (R->BDCODPROD > 0) return rrRejeita;
  }
  return rrNada;
}

std::string TOKA_BASE_TPLANOACOESTROCAMGR::ClassificacaoNatureza(int prCodNat) {
  if (FCacheNATOP->Count() == 0 && FDAONatOpe) {
    TGuardaPosicao wPosicao(*FDAONatOpe);
    for (FDAONatOpe->First(); !FDAONatOpe->Eof(); FDAONatOpe->Next())
      FCacheNATOP->AddObject(std::to_string(FDAONatOpe->GetCODNAT()), new TValor(FDAONatOpe->GetCLASSIFICACAO()));
  }
  int i = 0;
  return FCacheNATOP->Find(std::to_string(prCodNat), i) ? static_cast<TValor*>(FCacheNATOP->Objects(i))->wValor
                                                        : std::string();
}

bool TOKA_BASE_TPLANOACOESTROCAMGR::NCMDaListaCobre(TAcoesExistentes* prPlano, const std::string& prClassificacao) {
  if (!FDAONCM || prClassificacao.empty()) return false;
  TGuardaPosicao wPosicao(*FDAONCM);
  for (int i = 0; i < prPlano->FListaNCM.Count(); ++i) {
    const int wNCM = StrToIntDef(prPlano->FListaNCM[i], 0);
    if (!FDAONCM->Localiza(wNCM)) continue;  // an NCM the registry does not know is skipped
    if (CobreClassificacao(FDAONCM->GetCLASSIFICACAO(), prClassificacao)) return true;
  }
  return false;
}

// ---- effects of a match

void TOKA_BASE_TPLANOACOESTROCAMGR::PreencheCamposPlanoAtual(TAcoesExistentes* R) {
  if (R->BDAGRUPC197 > 0) FAgrupProdC197 = R->BDAGRUPC197;
  if (R->BDAGRUPC597 > 0) FAgrupProdC597 = R->BDAGRUPC597;
  if (!FPossuiDadosC195C197)
    FPossuiDadosC195C197 = R->BDCODOBSC195 > 0 || R->BDALIQICMSC197ACAO > 0 || R->BDBCICMSC197ACAO > 0 ||
                           R->BDVALORICMSC197ACAO > 0 || R->BDCODAJUC197 > 0;
  if (!FPossuiDadosC595C597)
    FPossuiDadosC595C597 = R->BDCODOBSC595 > 0 || R->BDALIQICMSC597ACAO > 0 || R->BDBCICMSC597ACAO > 0 ||
                           R->BDVALORICMSC597ACAO > 0 || R->BDCODAJUC597 > 0;
  if (R->BDLANCAREMICMSACAO > 0) FLancarEmICMSAcao = R->BDLANCAREMICMSACAO;
  if (R->BDLANCAREMIPIACAO > 0) FLancarEmIPIAcao = R->BDLANCAREMIPIACAO;
  if (R->BDVALORICMSSTACAO > 0) FValorICMSSTAcao = R->BDVALORICMSSTACAO;
  if (UpperCase(R->BDZERARVLR) == "TRUE") FZerarVlr = true;
}

void TOKA_BASE_TPLANOACOESTROCAMGR::MarcaReducaoZ(TAcoesExistentes* R, TParametroFiltroTroca* D,
                                                  TDAOFactory* prDAORegistro, TStringList* prListaSql) {
  if (R->BDTIPOLAN != 3) return;
  if (prDAORegistro) {
    if (!prListaSql || !(R->BDCODNAT == 0 || R->BDCODNATLANCACAO != 0)) return;
    // Only a by-CFOP row is marked: the detail rows of a reading (totals, C490, ECF items) have none.
    const TField* wOrdem = prDAORegistro->FindField("BDORDEMVARCFOP");
    if (!wOrdem || wOrdem->IsNull()) return;
    TTextoSQL w("INSERT INTO TMP_OKA_EMP_TREDZVARCFOP_TROCA (BDCODEMP, BDCHAVE, BDORDEMVARCFOP) VALUES (");
    w << prDAORegistro->FieldByName("BDCODEMP").AsInteger() << ", " << prDAORegistro->FieldByName("BDCHAVE").AsInteger()
      << ", " << wOrdem->AsInteger() << ");";
    prListaSql->Add(w.Texto());
  } else if (!FTipoIntImp) {
    if (!FListaChavesReducaoZImportacao) {
      FListaReducaoZPropria = std::make_unique<TStringList>();
      FListaReducaoZPropria->SetSorted(true);
      FListaChavesReducaoZImportacao = FListaReducaoZPropria.get();
    }
    TTextoSQL w("INSERT INTO TMP_OKA_EMP_TREDZ_TROCA_IMP (BDCODEMP, BDCHAVE, BDCODPLATROCA,BDCHAVEPLANO) VALUES (");
    w << D->GetiCODEMP() << ", " << D->GetiCHAVE() << "," << R->BDCODPLATROCA << "," << R->BDCHAVE << ");";
    if (FListaChavesReducaoZImportacao->IndexOf(w.Texto()) < 0) FListaChavesReducaoZImportacao->Add(w.Texto());
  }
}

void TOKA_BASE_TPLANOACOESTROCAMGR::VerificaChavesParaContabilizar(TAcoesExistentes* R, TParametroFiltroTroca* D) {
  if (!FTipoIntImp) return;
  const std::string wChave =
      std::to_string(D->GetiTIPOLAN()) + "." + std::to_string(D->GetiCODEMP()) + "." + std::to_string(D->GetiCHAVE());
  const bool wCondPgto =
      R->BDCONDPGTOACAO >= 0 && (R->BDCONDPGTOFIL == -1 || R->BDCONDPGTOFIL == D->GetiCONDPGTOFIL());
  if (wCondPgto && FListaChavesCondPgto && FListaChavesCondPgto->IndexOf(wChave) < 0) {
    auto* o = new TAcoesObj();
    TTextoSQL w(
        "insert into TMP_OKA_EMP_TMOVTROCA_CONDPGTO (BDCODEMP,BDCHAVE,BDCONDPGTODE,BDCONDPGTOPARA,BDMANTERPARCELAS,"
        "BDCODIGOPLA) values (");
    w << D->GetiCODEMP() << "," << D->GetiCHAVE() << ", " << D->GetiCONDPGTOFIL() << ", " << R->BDCONDPGTOACAO
      << ", " << (R->BDMANTERPARCELASACAO ? TTextoSQL("'TRUE'") : TTextoSQL("'FALSE'")) << ", "
      << R->BDCODIGOPLAACAO << ");";
    o->InsertTMP = w.Texto();
    FListaChavesCondPgto->AddObject(wChave, o);
  }

  auto I = [&](const char* c) { return R->ColunaInteiro(c); };
  auto wIntegrado = [](int prTipo) { return prTipo == 0; };
  bool wContabiliza = wCondPgto;
  if (!wContabiliza && D->GetiTIPOLAN() == 3 && FDAOEmpresaSQL) {
    TField* f = FDAOEmpresaSQL->FindField("BDPERFILSPED");
    const int p = f ? f->AsInteger() : 0;
    wContabiliza = p == 1 || p == 2;
  }
  if (!wContabiliza)
    wContabiliza = R->BDCODNATLANCACAO > 0 && (R->BDCODNAT == 0 || D->GetiCODNAT() == R->BDCODNAT);
  if (!wContabiliza)
    wContabiliza = ((R->BDBCICMSACAO > 0 || R->BDALIQICMSACAO > 0 || R->BDVALORICMSACAO > 0 ||
                     R->BDBCICMSSTACAO > 0 || R->BDALIQICMSSTACAO > 0 || R->BDVALORICMSSTACAO > 0) &&
                    wIntegrado(FTipoIntImp->FTIPOINTICMS)) ||
                   ((R->BDBCIPIACAO > 0 || R->BDALIQIPIACAO > 0 || R->BDVALORIPIACAO > 0) &&
                    wIntegrado(FTipoIntImp->FTIPOINTIPI)) ||
                   ((R->BDBCPISACAO > 0 || R->BDALIQPISACAO > 0 || R->BDVALORPISACAO > 0) &&
                    wIntegrado(FTipoIntImp->FTIPOINTPIS)) ||
                   ((R->BDBCCOFINSACAO > 0 || R->BDALIQCOFINSACAO > 0 || R->BDVALORCOFINSACAO > 0) &&
                    wIntegrado(FTipoIntImp->FTIPOINTCOFINS));
  if (!wContabiliza) {
    for (const char* t : {"PIS", "COFINS", "CSLL", "IRRF", "INSS", "ISS"}) {
      const std::string s = t;
      if (I(("BDBCRET" + s + "ACAO").c_str()) > 0 || I(("BDALIQRET" + s + "ACAO").c_str()) > 0 ||
          I(("BDVALORRET" + s + "ACAO").c_str()) > 0)
        wContabiliza = true;
    }
  }
  if (!wContabiliza)
    wContabiliza = R->BDALIQFUNRURAL > 0 || R->BDALIQFPAS > 0 || R->BDALIQGILRAT > 0 || R->BDCODAQUIRURACAO >= 0 ||
                   R->BDORDEMINDCOM > 0;
  if (!wContabiliza)
    wContabiliza = (R->BDBCISSACAO > 0 || R->BDALIQISSACAO > 0 || R->BDVALORISSACAO > 0) &&
                   wIntegrado(FTipoIntImp->FTIPOINTICMS);
  if (!wContabiliza || !FListaChavesContabilizar) return;
  const std::string wChaveNat = wChave + "." + std::to_string(R->BDCODNAT);
  if (FListaChavesContabilizar->IndexOf(wChaveNat) >= 0) return;
  auto* o = new TAcoesObj();
  o->VlrPIS = GetAcoesPlanoTroca(R->BDVALORPISACAO);
  o->VlrCofins = GetAcoesPlanoTroca(R->BDVALORCOFINSACAO);
  TTextoSQL w("insert into TMP_OKA_EMP_TMOVTROCA_ONLINE (BDCODEMP,BDCHAVE) values (");
  w << D->GetiCODEMP() << "," << D->GetiCHAVE() << ");";
  o->InsertTMP = w.Texto();
  TTextoSQL c(
      "insert into TMP_OKA_EMP_TMOVTROCA_CFOP (bdCODEMP, bdCHAVE, bdCODNATDE, bdCODNATPARA, bdVLRPIS, bdVLRCofins) "
      "values (");
  c << D->GetiCODEMP() << "," << D->GetiCHAVE() << "," << R->BDCODNAT << "," << R->BDCODNATLANCACAO << ","
    << R->BDVALORPISACAO << "," << R->BDVALORCOFINSACAO << ");";
  o->InsertTMPCFOP = c.Texto();
  FListaChavesContabilizar->AddObject(wChaveNat, o);
}

// ---- product caches

void TOKA_BASE_TPLANOACOESTROCAMGR::SetProdutosEntrada(int prCodPlaTroca, const std::string& /*prWhere*/,
                                                       int prReferencia) {
  if (FListaProdPlano) return;
  std::unique_ptr<TSQLMGR> wSQL(TSQLMGR::CreateMgr(nullptr));
  wSQL->SetConexao(&Conexao());
  wSQL->CommandText("delete from TMP_TERCEIRO_TROCA", eaExecute);
  TTextoSQL w(
      " insert into TMP_TERCEIRO_TROCA (bdcodter,bdnometer,bdcgcter) "
      " select t.bdcodter, coalesce(ter.bdnometer, te.bdnometer), te.bdcgcter "
      " from ( "
      "      select pp.bdcodter from OKA_BASE_TPLANOACOESTROCA T ");
  if (prCodPlaTroca < 1)
    w << " join SP_CONSULTA_PLANO_TROCA(" << FCodEmp << ", " << prReferencia
      << ") PLANO on (T.BDCODPLATROCA = PLANO.BDCODPLATROCA) ";
  w << " join TCADPRO_PART PP on (PP.BDCODPROD = T.BDCODPROD) ";
  if (prCodPlaTroca >= 1) w << "      where (T.bdCODPLATROCA = " << prCodPlaTroca << ") ";
  w << " group by pp.bdcodter) t "
       " left outer join tterceiro te on (te.bdcodter = t.bdcodter) "
       " left outer join tterceiro_ref ter on (ter.bdcodter = t.bdcodter and ter.bdrefemp = "
       "   (select first 1 r.bdrefemp from tterceiro_ref r where r.bdcodter = t.bdcodter order by r.bdrefemp desc))";
  wSQL->CommandText(w.Texto(), eaExecute);

  wSQL->CommandText("DELETE FROM TMP_PRODUTO_TROCA", eaExecute);
  TTextoSQL p(
      "INSERT INTO TMP_PRODUTO_TROCA (bdCODPLATROCA,bdCHAVE,bdCODPROD) "
      "SELECT t.bdCODPLATROCA, t.bdCHAVE, t.bdCODPROD "
      "FROM OKA_BASE_TPLANOACOESTROCA T "
      "WHERE t.bdCODPROD IS NOT NULL ");
  if (prCodPlaTroca > 0) p << " AND t.bdCODPLATROCA = " << prCodPlaTroca;
  wSQL->CommandText(p.Texto(), eaExecute);

  auto wPlano = std::make_unique<TStringList>(true);
  auto wBase = std::make_unique<TStringList>(true);
  wSQL->CommandText("select BDCODPLATROCA, BDCHAVE, BDCODPROD from TMP_PRODUTO_TROCA");
  for (wSQL->First(); !wSQL->Eof(); wSQL->Next())
    wPlano->AddObject(wSQL->FN("BDCODPLATROCA").AsString() + "|" + wSQL->FN("BDCHAVE").AsString(),
                      new TValor(wSQL->FN("BDCODPROD").AsString()));
  if (wPlano->Count() > 0) {
    wSQL->CommandText(
        "SELECT ((coalesce(vw.bdCGCTER, '')||'|'||IIF(TRIM(coalesce(vw.bdCGCTER, ''))<>'','',"
        "coalesce(vw.bdNOMETER, ''))||'|'|| pp.bdCODENTRADA)) BDKEY, "
        "        vw.bdCGCTER, vw.bdNOMETER, pp.bdCODENTRADA, pp.bdDESCPRODBUSCA, p.bdCODIGOEAN, t.bdCODPROD "
        "FROM (SELECT DISTINCT bdCODPROD FROM TMP_PRODUTO_TROCA) t "
        "JOIN TCADPRO_PART pp ON(pp.bdCODPROD = t.bdCODPROD) "
        "JOIN TCADPRO p ON(p.bdCODPROD = t.bdCODPROD) "
        "LEFT OUTER JOIN TMP_TERCEIRO_TROCA vw ON(vw.bdCODTER = pp.bdCODTER) "
        "GROUP BY vw.bdCGCTER, vw.bdNOMETER, pp.bdCODENTRADA, pp.bdDESCPRODBUSCA, p.bdCODIGOEAN, t.bdCODPROD ");
    for (wSQL->First(); !wSQL->Eof(); wSQL->Next()) {
      const std::string k = wSQL->FN("BDKEY").AsString();
      const std::string c = wSQL->FN("BDCODPROD").AsString();
      wBase->AddObject(k, new TValor(c));
      wBase->AddObject(k + "|" + UpperCase(Trim(wSQL->FN("BDDESCPRODBUSCA").AsString())) + "|", new TValor(c));
      wBase->AddObject(k + "||" + Trim(wSQL->FN("BDCODIGOEAN").AsString()), new TValor(c));
    }
  }
  wPlano->Sort();
  wPlano->SetSorted(true);
  wBase->Sort();
  wBase->SetSorted(true);
  FListaProdPlano = std::move(wPlano);
  FListaProdBase = std::move(wBase);
}

void TOKA_BASE_TPLANOACOESTROCAMGR::clearCacheAcoes() {
  FListaProdPlano.reset();
  FListaProdBase.reset();
}

std::string TOKA_BASE_TPLANOACOESTROCAMGR::TextoPortao(int prChave, const std::string& prSufixo) const {
  std::string w = std::to_string(prChave) + prSufixo;
  const int n = FlistaPlanoAcoes ? FlistaPlanoAcoes->Count() : 0;
  if (n != FContagemVariosPlanos) {
    FContagemVariosPlanos = n;
    FVariosPlanos = false;
    for (int k = 1; k < n && !FVariosPlanos; ++k)
      FVariosPlanos = static_cast<TAcoesExistentes*>(FlistaPlanoAcoes->Objects(k))->BDCODPLATROCA !=
                      static_cast<TAcoesExistentes*>(FlistaPlanoAcoes->Objects(0))->BDCODPLATROCA;
  }
  if (FVariosPlanos && FPlanoAtual) w = std::to_string(FPlanoAtual->BDCODPLATROCA) + ":" + w;
  return w;
}

}  // namespace escrita
