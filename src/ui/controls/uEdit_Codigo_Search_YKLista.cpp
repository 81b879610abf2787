// The search list of the code-search edit: its set-up by kind, the where, joins and account
// restriction callbacks, the apportionment lists and the spelled queries.

#include "assessment/config/uOKA_BASE_TCONFDACONQ.h"
#include "core/uOKA_BASE_TNATRENDDBMGR.h"
#include "core/uOKA_BASE_TTABCODAJUDBMGR.h"
#include "entries/headers/uLancamentoPadraoMGR.h"
#include "entries/installments/uRetencaoPadraoDAODBMGR.h"
#include "platform/kvt/dao/ConfContasOnlineMGR.h"
#include "platform/kvt/dao/DAOFactory.h"
#include "platform/kvt/dao/ImpostoMGR.h"
#include "platform/rtl/StrUtils.h"
#include "platform/vcl/Edit_Date_Padrao_KVT.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"
#include "ui/controls/uEdit_Codigo_Search_YK.h"
#include "ui/controls/uMaskEdit_Search_Padrao_YK.h"

namespace escrita {

namespace uEdit_Codigo_Search_YKLista_ {

bool SoDigitosLista(const std::string& prTexto) { return !prTexto.empty() && SoNumeros(prTexto) == prTexto; }

// The code part of a spelled search: the typed text without its last character.
std::string ParteCodigo(const std::string& prDigitado) {
  return prDigitado.empty() ? std::string() : prDigitado.substr(0, prDigitado.size() - 1);
}

// The component named prNome on the form that holds the edit's frame (the owner's owner).
TComponent* ComponenteDaTela(const TComponent* prEdit, const std::string& prNome) {
  const TComponent* wDono = prEdit->Owner();
  const TComponent* wTela = wDono ? wDono->Owner() : nullptr;
  return wTela ? wTela->FindComponent(prNome) : nullptr;
}

std::string ClasseDaTela(const TComponent* prEdit) {
  const TComponent* wDono = prEdit->Owner();
  const TComponent* wTela = wDono ? wDono->Owner() : nullptr;
  return wTela ? std::string(wTela->ClassName()) : std::string();
}

// The quoted text.
std::string Citado(const std::string& prTexto) {
  TTextoSQL w;
  w.Literal(prTexto);
  return w.Texto();
}

}  // namespace uEdit_Codigo_Search_YKLista_

using namespace uEdit_Codigo_Search_YKLista_;

// ---- the list

void TEdit_Codigo_Search_YK::CreateSearchComponent() {
  if (FSearchComponent) return;
  const TPesquisaCodigoYK* wTipo = PesquisaDoTipo(TipoCodigoYK());
  if (!wTipo || !wTipo->Lista) return;
  const TPesquisaCodigoYK wCopia = *wTipo;
  auto* wLista = new TSearchComponent(this);
  wCopia.Lista(*this, *wLista);
  if (wCopia.ListaDireta) {
    FSearchComponent = wLista;
    wLista->FreeNotification(this);
  } else {
    // A set-up that gives the list a reference handler of its own (the account restriction) keeps
    // it in place of the edit's.
    const bool wProprio = wLista->TemOnGetReferencia();
    SetSearchComponent(wLista);
    if (wProprio) wLista->SetOnGetReferencia([this]() { return getSearchAuxSelect(); });
  }
  for (const auto& m : EditsMaster().Itens()) wLista->addMaster(m);
}

void TEdit_Codigo_Search_YK::ListaRateio(TSearchComponent& prLista) {
  const std::string wDono = Owner() ? std::string(Owner()->ClassName()) : std::string();
  const bool wPgto = ClasseDaTela(this) == "TfrLancOperImobiliariasPGTOF200";
  auto f = [&prLista](const char* prNome, const char* prTitulo, int prTipo, int prLargura = 0, bool prRetorno = false) {
    TSearchField& c = prLista.Add();
    c.SetFieldName(prNome);
    c.SetTitle(prTitulo);
    c.SetTypeField(prTipo);
    if (prLargura) c.SetWidth(prLargura);
    if (prRetorno) c.SetFieldReturn(true);
    return &c;
  };
  f("sl.bdchave", "Chave", 1, 0, true);
  if (wDono == "TfrMultiplosLancamentosRateioOpeImobiliaria" || wDono == "TfrMultiplosLancamentosRateioDemaisDoc") {
    f(wPgto ? "sl.BDCONTACREDPGTO" : "sl.bdcontacredprov", "Crédito da conta", 1);
    if (wDono == "TfrMultiplosLancamentosRateioDemaisDoc") f("sl.BDCODITEMONLINE", "Código item Online", 1)->SetInvisible(true);
    f("sl.bdapectaCred", "Apelido da conta", 8, 100);
    f("sl.banomctaCred", "Descrição da conta", 8, 150);
    f(wPgto ? "sl.BDCONTADEBPGTO" : "sl.bdcontaDebprov", "Débito da conta", 1);
    f("sl.bdapectaDeb", "Apelido da conta", 8, 100);
    f("sl.banomctaDeb", "Descrição da conta", 8, 150);
    return;
  }
  // The direction of the nature of operation (second master control): incoming operations list
  // the credit account first.
  std::string wNatureza;
  if (EditsMaster().Count() > 1) wNatureza = Trim(EditsMaster().Items(1).GetTexto());
  const bool wEntrada = !wNatureza.empty() && (wNatureza[0] == '1' || wNatureza[0] == '2' || wNatureza[0] == '3');
  auto wCredito = [&]() {
    f("sl.bdcontacredprov", "Crédito da conta", 1);
    f("sl.bdapectaCred", "Apelido da conta", 8, 100);
    f("sl.banomctaCred", "Descrição da conta", 8, 150);
  };
  auto wDebito = [&]() {
    f("sl.bdcontaDebprov", "Débito da conta", 1);
    f("sl.bdapectaDeb", "Apelido da conta", 8, 100);
    f("sl.banomctaDeb", "Descrição da conta", 8, 150);
  };
  if (wEntrada) {
    wCredito();
    wDebito();
  } else {
    wDebito();
    wCredito();
  }
}

bool TEdit_Codigo_Search_YK::ParametrosRateioDemaisDoc(TParametrosRateioDemaisDoc& prParametros) const {
  auto* wCondicao = dynamic_cast<TComboBox*>(ComponenteDaTela(this, "cbCONDPGTO"));
  auto* wIndicador = dynamic_cast<TCustomEdit*>(ComponenteDaTela(this, "edIND_OPER"));
  auto* wTipoDoc = dynamic_cast<TCustomEdit*>(ComponenteDaTela(this, "edCODTIPODOC"));
  int wInd = 0;
  if (!wCondicao || !wIndicador || !wTipoDoc || !TryStrToInt(Trim(wIndicador->Text()), wInd) ||
      !TryStrToInt(Trim(wTipoDoc->Text()), prParametros.TipoDocumento))
    return false;
  const bool wSaida = wInd == 2 || wInd == 3;
  const int wCond = wCondicao->ItemIndex();
  const char* wPrazo = wCond == 1 ? "T00000002" : wCond == 2 ? "T00000003" : "T00000001";
  prParametros.Item = wSaida ? (wCond == 1 ? 198 : wCond == 2 ? 204 : 192) : (wCond == 1 ? 195 : wCond == 2 ? 201 : 189);
  prParametros.Classificacao =
      std::string("03.001.000000003.") + wPrazo + (wSaida ? ".T00000002" : ".T00000001");
  prParametros.Classificacao2 =
      wSaida ? "03.001.000000001.000000004.000000002.T00000001" : "03.001.000000001.000000004.000000001.T00000001";
  return true;
}

// ---- callbacks

std::string TEdit_Codigo_Search_YK::getSearchJoins() {
  switch (TipoCodigoYK()) {
    case tcUFGiaImplementada: return " left outer join tuf u on (q.bdcoduf = u.bdcoduf)";
    case tcProdMVA: return " left outer join TCADPRO CAD on (LAN.BDCODPROD = CAD.BDCODPROD)";
    case tcNaturezaRend: case tcNaturezaRend4010: case tcNaturezaRendCad:
      return " join OKA_REINF_TIPO_EVT TIPO on (TIPO.BDCODTIPO = NAT.BDCODTIPO)";
    case tcPlanoConf1250: return " inner join TUF UF on (PLA.BDCODUF = UF.BDCODUF)";
    case tcCodBaseLegalGIA:
      return " inner join OKA_BASE_TTAB_TIPOOCO_GIA TIPOOCO on (BASEGIA.BDCODTIPOOCOGIA = TIPOOCO.BDCODTIPOOCOGIA)";
    default: return std::string();
  }
}

std::string TEdit_Codigo_Search_YK::getSearchWhere() {
  TTextoSQL w;
  TEdit_Codigo_Search_KVT* wMestre = EditMaster();
  switch (TipoCodigoYK()) {
    case tcTabCodAjuste:
      if (Owner() && Owner()->InheritsFrom("TfrCadPlanoAcoesCATSP")) {
        w << " AND BDCODAJUPAD IN( 'SP90090104', 'SP90090278')";
        break;
      }
      if (FSearchComponent) FSearchComponent->clearMasters();
      if (wMestre && !Trim(wMestre->Text()).empty() && wMestre->GetDaoFactory()) {
        TDAOFactory* m = wMestre->GetDaoFactory();
        return TOKA_BASE_TTABCODAJUMGR::GetUFEmpresaSearch(m->IsEmpty() ? 0 : TDAOFactory::CampoInteiro(m, "BDCODUF"));
      }
      break;
    case tcConfDACONQuadro: case tcConfDACONQuadro1424:
      if (wMestre && wMestre->GetDaoFactory() && !wMestre->GetDaoFactory()->IsEmpty())
        return TOKA_BASE_TCONFDACONQMGR::GetCodConfSearch(TDAOFactory::CampoInteiro(wMestre->GetDaoFactory(), "BDCODCONFDACON"));
      break;
    case tcListaOcoEntGIASP: w << " AND (BDCODIGO between 210 and 211) and (BDOPERACAO = 1)"; break;
    case tcListaOcoSaiGIASP: w << " AND (BDCODIGO between 701 and 702) and (BDOPERACAO = 2)"; break;
    case tcInfCompPorEmp: {
      const bool wTemWhere = FSearchComponent && UpperCase(FSearchComponent->SQLAtual()).find("WHERE") != std::string::npos;
      if (wTemWhere) w << " AND ";
      else w << " WHERE ";
      if (wMestre) w << "((BDCODEMP = " << wMestre->GetCodigo() << ") OR (BDCODEMP IS NULL)) ";
      else w << "(BDCODEMP IS NULL) ";
      break;
    }
    case tcProdMVA:
      if (wMestre && EditsMaster().Count() > 1)
        w << " AND LAN.BDCODEMP = " << wMestre->GetCodigo() << " AND LAN.BDCHAVE  = " << EditsMaster().Items(0).GetValorInteger()
          << " AND LAN.BDORDEM  = " << EditsMaster().Items(1).GetValorInteger();
      break;
    case tcPlanoAcoesCATSP: if (wMestre) w << " AND CAT.BDCODPLACATSP = " << wMestre->GetCodigo(); break;
    case tcPlanoAcoesSEFSC: if (wMestre) w << " AND CAT.BDCODPLASEFSC = " << wMestre->GetCodigo(); break;
    case tcPlanoAcoesAjuste: if (wMestre) w << " AND CAT.BDCODPLAAJUSTE = " << wMestre->GetCodigo(); break;
    case tcPlanoAcoesC177: if (wMestre) w << " AND CAT.BDCODPLAC177  = " << wMestre->GetCodigo(); break;
    case tcCodItem1400: w << " AND BDCODUF = 24"; break;
    case tcPlanoConf1250:
      if (wMestre && wMestre->GetDaoFactory() && !wMestre->GetDaoFactory()->IsEmpty())
        w << " and PLA.BDCODUF = " << TDAOFactory::CampoInteiro(wMestre->GetDaoFactory(), "BDCODUF");
      else
        w << " and PLA.BDCODUF in (19, 23) ";
      break;
    case tcCodBaseLegalGIA:
      if (!EditsMaster().Vazio()) {
        const Variant v = [&]() {
          TCollectionItemsMultMaster i = EditsMaster().Items(0);
          i.DataType = dtComboLockup;
          return i.GetValor();
        }();
        if (v.VarType() == TVarType::Integer) w << " and BASEGIA.BDCODTIPOOCOGIA = " << v.AsInt64();
        else w << " and 1 = 0";
      }
      break;
    case tcNaturezaRend: case tcNaturezaRend4010: case tcNaturezaRendCad: {
      if (!Owner() || !Owner()->InheritsFrom("TForm")) break;
      std::unique_ptr<TOKA_BASE_TNATRENDMGR> wNat(TOKA_BASE_TNATRENDMGR::CreateMgr(nullptr, false));
      TTextoSQL f;
      if (TipoCodigoYK() == tcNaturezaRend4010) {
        f = wNat->GetFiltroWhere("17", "", "", false, true, false);
      } else if (LowerCase(Owner()->ClassName()) == "tfrlancamentobenefnaoencontrado") {
        f = wNat->GetFiltroWhere("23", "", "", false, true, false);
      } else if (TipoCodigoYK() == tcNaturezaRendCad && EditVinculado2()) {
        f = wNat->GetFiltroWhere("", Trim(EditVinculado2()->Text()), Hint(), true, false, true);
      } else if (TipoCodigoYK() == tcNaturezaRend && !ListaObjetos().empty()) {
        // The revenue data and, from a withholding or entry manager, the participant and the
        // direction of the movement.
        const auto& o = ListaObjetos();
        wNat->SetDAOReceita(dynamic_cast<TDAOFactory*>(o[0]));
        if (o.size() > 1) {
          if (auto* r = dynamic_cast<TRetencaoPadraoDAOMGR*>(o[1])) {
            wNat->SetDAOTerceiro(r->GetDAOTerceiroNatRend());
            wNat->SetMovimentoEntrada(r->GetTipoMovimentoNatRend() == 0);
          } else if (auto* l = dynamic_cast<TLancamentoPadraoMGR*>(o[1])) {
            wNat->SetDAOTerceiro(l->GetDAOTerceiroNatRend());
            wNat->SetMovimentoEntrada(l->GetTipoMovimentoNatRend() == 0);
          }
        }
        wNat->SetTributacao(Hint());
        f = wNat->GetFiltroLancamentoRetencao();
        // The objects handed over stay the caller's.
        wNat->SetDAOReceita(nullptr);
        wNat->SetDAOTerceiro(nullptr);
      }
      if (!Trim(f.Texto()).empty()) w << " AND " << f;
      break;
    }
    default: break;
  }
  return w.Texto();
}

std::string TEdit_Codigo_Search_YK::getSearchAuxSelect() {
  if (!FCONF_CONTAS_ONLINEMGR) {
    FCONF_CONTAS_ONLINEMGR = new TCONF_CONTAS_ONLINEMGR(this);
    FCONF_CONTAS_ONLINEMGR->FreeNotification(this);
  }
  FCONF_CONTAS_ONLINEMGR->SetCompetencia(getCompetencia());
  switch (TipoCodigoYK()) {
    case tcRateioVistaDebito: case tcRateioVistaCredito: case tcRateioPrazoDebito: case tcRateioPrazoCredito:
      return RestricaoContasRateio();
    default:
      return std::string();
  }
}

std::string TEdit_Codigo_Search_YK::RestricaoContasRateio() {
  FCONF_CONTAS_ONLINEMGR->SetCodPlanoOnline(EditMaster() ? EditMaster()->GetCodigoPlanoOnline() : 0);
  TControl* m0 = EditsMaster().Count() > 0 ? EditsMaster().Items(0).EditMaster : nullptr;
  auto* wCombo = dynamic_cast<TComboBox*>(m0);
  const bool wPgto = ClasseDaTela(this) == "TfrLancOperImobiliariasPGTOF200";
  if (m0 && UpperCase(m0->Name()) == "CBTIPOOPERIMOB") {
    std::string w = wPgto ? " ((sl.BDCONTACREDPGTO is not null) or (sl.BDCONTADEBPGTO is not null)) and"
                          : " ((sl.BDCONTADEBPROV is not null) or (sl.BDCONTACREDPROV is not null)) and";
    std::string n = "03.001.000000005.T00000001";
    switch (wCombo ? wCombo->ItemIndex() : -1) {
      case 1: n = "03.001.000000005.T00000002"; break;
      case 2: n = "03.001.000000005.T00000003"; break;
      case 3: n = "03.001.000000005.T00000004"; break;
      case 4: n = "03.001.000000005.T00000005"; break;
      default: break;
    }
    n += ".A00000222";
    // The three alternatives are enclosed, so that they all stay under the condition before them.
    w += " (sl.bdclassificacao like " + Citado(n + "%") + " or sl.bdclassificacao like " +
         Citado("01.001.000000002.000000001%") + " or sl.bdclassificacao like " + Citado("03.001.000000005%") + ")";
    return w;
  }
  std::string n = "03.001.000000002.000000001", f = "NATVLAN";
  const int wIndice = wCombo ? wCombo->ItemIndex() : -1;
  if (wIndice == 1) n = "03.001.000000002.000000002", f = "NATPLAN";
  else if (wIndice == 2) n = "03.001.000000002.000000003", f = "NATOLAN";

  // The nature's classification in the second master control's row; a missing control, row or a
  // classification of another shape restricts nothing.
  // (a code edit or a masked nature edit, each with its query object).
  TControl* m1 = EditsMaster().Count() > 1 ? EditsMaster().Items(1).EditMaster : nullptr;
  TDAOFactory* wNat = nullptr;
  if (auto* e = dynamic_cast<TEdit_Codigo_Search_KVT*>(m1)) wNat = e->GetDaoFactory();
  else if (auto* n = dynamic_cast<TMaskEdit_Search_Padrao_YK*>(m1)) wNat = n->GetDaoFactory();
  if (!wNat || wNat->IsEmpty()) return std::string();
  const int wItem = FCONF_CONTAS_ONLINEMGR->GetCodITEMCONFIGONLINE(f);
  const std::string wClass = FCONF_CONTAS_ONLINEMGR->getClassificacaoNatureza(wItem, TDAOFactory::CampoTexto(wNat, "bdCLASSIFICACAO"));
  if (Trim(wClass).empty()) return std::string();
  const std::string wTotal = n + "." + wClass;
  const int d = static_cast<int>(wTotal.size()) - 10;
  if (d < 16 || (d - 16) % 10 != 0) return std::string();
  const std::string s = wTotal.substr(static_cast<size_t>(d));
  const int L = (d - 16) / 10;
  std::string w = " ((sl.BDCONTADEBPROV is not null) or (sl.BDCONTACREDPROV is not null)) and";
  for (int j = 0; j <= L; ++j) {
    const std::string wAlt = wTotal.substr(0, static_cast<size_t>(d - 10 * j)) + s;
    w += (j == 0 ? " (sl.bdclassificacao = " : " or sl.bdclassificacao = ") + Citado(wAlt);
  }
  const std::string wTela = ClasseDaTela(this);
  auto wMais = [&w](const char* prCabeca, std::initializer_list<const char*> prSufixos) {
    for (const char* s2 : prSufixos) w += std::string(" or sl.bdclassificacao = ") + Citado(prCabeca) + "||" + Citado(s2);
  };
  if (wTela == "TfrLancamentoEntrada") {
    wMais("03.001.000000001.000000001.T00000001",
          {".000000082", ".000000083", ".000000084", ".000000085", ".000000163", ".000000164", ".000000165"});
  } else if (wTela == "TfrLancamentoSaida") {
    wMais("03.001.000000001.000000002.T00000001",
          {".000000089", ".000000090", ".000000091", ".000000092", ".000000093", ".000000094", ".000000246"});
  } else if (wTela == "TfrLancamentoServico") {
    if (auto* c = dynamic_cast<TComboBox*>(ComponenteDaTela(this, "cbTiplan"))) {
      if (c->ItemIndex() != 0)
        wMais("03.001.000000001.000000003.000000002.T00000001",
              {".000000105", ".000000106", ".000000107", ".000000108", ".000000109", ".000000110"});
      else
        wMais("03.001.000000001.000000003.000000001.T00000001",
              {".000000097", ".000000098", ".000000099", ".000000100", ".000000101", ".000000102"});
    }
  }
  w += ")";
  return w;
}

// ---- spelled queries

namespace uEdit_Codigo_Search_YKLista_ {

// The spelled search of entries: the code part t (the typed text without its last character)
// matches the key or the first document number (and the last one with prNumeroFinal) of the master
// company's entries of prTabela; a code part that is not a number lists nothing ("first 0").
std::string ConsultaSoletradaNotas(const std::string& prDigitado, const std::string& prTabela, int prEmpresa,
                                   bool prNumeroFinal) {
  const std::string t = ParteCodigo(prDigitado);
  int64_t wNumero = 0;
  const bool wCodigo = SoDigitosLista(t) && TryStrToInt64(t, wNumero);
  std::string s = std::string(" select ") + (wCodigo ? "" : "first 0") + " BDCHAVE, BDNUMDOCINI, BDNUMDOCFIM  from " + prTabela;
  if (!wCodigo) return s;
  TTextoSQL c(" where (BDCHAVE = ");
  c << wNumero << " or BDNUMDOCINI = ";
  c.Literal(t);
  if (prNumeroFinal) {
    c << " or BDNUMDOCFIM = ";
    c.Literal(t);
  }
  c << ") AND (BDCODEMP = " << prEmpresa << ")";
  return s + c.Texto();
}

}  // namespace uEdit_Codigo_Search_YKLista_

std::string TEdit_Codigo_Search_YK::fConsultaSoletradaEnt(const std::string& prDigitado, const std::string&) {
  return ConsultaSoletradaNotas(prDigitado, FSearchComponent ? FSearchComponent->TableName() : "OKA_EMP_TMOVENT ent ",
                                EditMaster() ? EditMaster()->GetCodigo() : 0, false);
}

std::string TEdit_Codigo_Search_YK::fConsultaSoletradaSaiSer(const std::string& prDigitado, const std::string&) {
  return ConsultaSoletradaNotas(prDigitado, FSearchComponent ? FSearchComponent->TableName() : "OKA_EMP_TMOVSAI sai ",
                                EditMaster() ? EditMaster()->GetCodigo() : 0, true);
}

std::string TEdit_Codigo_Search_YK::GetConsultaSoletradaGareSP(const std::string& prDigitado, const std::string&) {
  const std::string t = ParteCodigo(prDigitado);
  if (t.empty()) return std::string();
  const auto& m = EditsMaster();
  const int wEmpresa = m.Count() > 0 ? m.Items(0).GetValorInteger() : 0;
  const int wImposto = m.Count() > 1 ? m.Items(1).GetValorInteger() : 0;
  int wTipoPeriodo = 6;
  if (m.Count() > 1)
    if (auto* e = dynamic_cast<TEdit_Codigo_Search_KVT*>(m.Items(1).EditMaster))
      if (TDAOFactory* d = e->GetDaoFactory(); d && !d->IsEmpty()) wTipoPeriodo = TDAOFactory::CampoInteiro(d, "BDPERAPURACAO");
  TDateTime wData;
  if (m.Count() > 2)
    if (auto* d = dynamic_cast<TEdit_Date_Padrao_KVT*>(m.Items(2).EditMaster)) wData = d->GetDataTexto();
  // Without a date there is no period to look in.
  if (wData.IsEmpty()) return std::string();
  TTextoSQL w(
      "select e.bdCHAVE, e.bdNUMDOCINI, e.bdNUMDOCINI as bdNUMDOCFIM, 5 as bdTIPLAN, 'Entradas' as bdTIPLANDESC "
      "from OKA_EMP_TMOVENT e where e.bdCODEMP = ");
  w << wEmpresa << " and e.bdDATAENTRADAENT"
    << TImpostoMGR::GetPeriodoApuracaoImpostoBetween(this, wImposto, wTipoPeriodo, wData)
    << " and (cast(e.bdCHAVE as varchar(20)) like ";
  w.Literal(t + "%") << " or e.bdNUMDOCINI like ";
  w.Literal(t + "%") << " or e.bdNUMDOCFIM like ";
  w.Literal(t + "%") << ")";
  return w.Texto();
}

}  // namespace escrita
