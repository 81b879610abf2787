// Service notes of self-employed providers for the payroll product: the municipal activity's flags,
// whether a received note goes to the payroll product, and the provider services with their links
// queued with the entry's accounting.

#include <map>
#include <memory>
#include <vector>

#include "entries/headers/uLancamentoServicoTercDB.h"
#include "entries/items/uLancamentoItemServicoDB.h"
#include "platform/enlace/servidor/SessaoUsuario.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/ContabilizacaoMGR.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"

namespace escrita {

namespace lancitemservfolha {

bool VerdadeiroFolha(const Variant& prValor) { return !prValor.IsNull() && UpperCase(Trim(prValor.AsString())) == "TRUE"; }

std::string DigitosFolha(const std::string& prTexto) {
  std::string w;
  for (char c : prTexto)
    if (c >= '0' && c <= '9') w += c;
  return w;
}

// One provider service to write: its cost centre (0: none), kind and value.
struct TServicoFolha {
  int Centro = 0;
  int TipoCC = 0;
  Currency Valor;
  int Chave = 0;
};

}  // namespace lancitemservfolha

using namespace lancitemservfolha;

void TLancamentoItemServicoMGR::pCarregaATVM() {
  FContabilizaYK = false;
  const int wAtividade = FCodATVM >= 1 ? FCodATVM : GetCODATVM();
  if (wAtividade < 1) {
    FContabilizaYKPJMEI = FEnviaLanFolha = false;
    return;
  }
  if (Importando()) return;  // the import's check has read them
  TTextoSQL w("SELECT BDCONTABILIZAYK, BDCONTABILIZAYKPJMEI, BDENVIALANCFOLHA FROM TATVMUNICIPAL WHERE BDCODATVM = ");
  w << wAtividade;
  const auto wLinhas = Conexao().ConsultaSQL(w.Texto());
  if (wLinhas.empty() || wLinhas[0].size() < 3) {
    FContabilizaYKPJMEI = FEnviaLanFolha = false;
    return;
  }
  FContabilizaYK = VerdadeiroFolha(wLinhas[0][0]);
  FContabilizaYKPJMEI = VerdadeiroFolha(wLinhas[0][1]);
  FEnviaLanFolha = VerdadeiroFolha(wLinhas[0][2]);
}

bool TLancamentoItemServicoMGR::fTercCPF(int prCodTer) {
  const auto wLinhas = Conexao().ConsultaRepetida("select BDCGCTER from tterceiro where bdcodter = ?", {Variant(prCodTer)});
  return !wLinhas.empty() && !wLinhas[0].empty() && !wLinhas[0][0].IsNull() &&
         DigitosFolha(wLinhas[0][0].AsString()).size() == 11;
}

bool TLancamentoItemServicoMGR::getLancarAutomaticamentePelaFolha(bool prValidando) {
  if ((WP_SISTEMAS() & cSistemaFolha) == 0) return false;
  TDAOFactory* wCab = GetParent();
  if (!wCab || !wCab->FindField("BDTIPLAN")) return false;
  const int wTipo = prValidando ? FTipoLanc : wCab->FieldByName("BDTIPLAN").AsInteger();
  if (wTipo != 1) return false;
  if (!FContabilizaYK && fTercCPF(CampoInteiro(wCab, "BDCODTER"))) return true;
  return fTercCNPJMEI() && (!FContabilizaYKPJMEI || FEnviaLanFolha);
}

void TLancamentoItemServicoMGR::LancaAutoFolha(TDAOFactory* prItem) {
  TDAOFactory* wItem = prItem ? prItem : this;
  TDAOFactory* wCab = GetParent();
  if (FTipoLanc != 1 || FValidarLancamento || Importando() || !wCab) return;
  const int wEmp = CampoInteiro(wItem, "BDCODEMP");
  const int wChave = CampoInteiro(wItem, "BDCHAVE");
  const int wOrdem = CampoInteiro(wItem, "BDORDEM");
  const int wTer = CampoInteiro(wCab, "BDCODTER");
  bool wFaz = false;
  if (FCPFParticipante) {
    TTextoSQL w("Select BDCODEMP from TOL_OKA_EMP_TSERAUTOFOLHA where BDCODEMP = ");
    w << wEmp << " and BDCHAVEYK = " << wChave << " and BDORDEMYK = " << wOrdem << " and BDORIGEM = 1";
    wFaz = Conexao().ConsultaSQL(w.Texto()).empty() && !FContabilizaYK;
  }
  if (!wFaz) wFaz = fTercCNPJMEI() && (!FContabilizaYKPJMEI || FEnviaLanFolha);
  if (!wFaz) return;
  SetArrayComplementoHistorico(wItem);
  // The provider services: one per cost-centre row of the item, or one with the item's value.
  std::vector<TServicoFolha> wServicos;
  if (FRateioCC && !FRateioCC->IsEmpty()) {
    for (FRateioCC->First(); !FRateioCC->Eof(); FRateioCC->Next())
      wServicos.push_back({CampoInteiro(FRateioCC, "BDCODCENTRO"), CampoInteiro(FRateioCC, "BDCODTPCC"),
                           FRateioCC->FieldByName("BDVALOR").AsCurrency()});
  } else {
    wServicos.push_back({0, 0, wItem->FieldByName("BDVLRCONTAB").AsCurrency()});
  }
  // Keys decided for every row before anything is queued: the key of the row's existing link (the
  // provider service of the same cost centre), else a new one.
  TTextoSQL wLinks(
      "select l.BDCHAVERH, coalesce(s.BDCODCENTRO, 0) from TOL_OKA_EMP_TSERAUTOFOLHA l left join HDW_BASE_TSERVTERC s "
      "on (s.BDCODEMP = l.BDCODEMP and s.BDCODTER = l.BDCODTERRH and s.BDCODSERV = l.BDCHAVERH) where l.BDCODEMP = ");
  wLinks << wEmp << " and l.BDCHAVEYK = " << wChave << " and l.BDORDEMYK = " << wOrdem << " and l.BDCODTERRH = "
         << wTer << " and l.BDCHAVERH > 0 order by l.BDCHAVERH";
  std::unique_ptr<TTOL_OKA_EMP_TF100AUTOFOLHAMGR> wChaves(TTOL_OKA_EMP_TF100AUTOFOLHAMGR::CreateMgr(nullptr, false));
  wChaves->SetConexao(&Conexao());
  std::multimap<int, int> wExistentes;  // cost centre -> key
  for (const auto& r : Conexao().ConsultaSQL(wLinks.Texto()))
    if (r.size() >= 2 && !r[0].IsNull()) wExistentes.emplace(r[1].IsNull() ? 0 : r[1].AsInteger(), r[0].AsInteger());
  for (auto& s : wServicos) {
    auto i = wExistentes.find(s.Centro);
    if (i != wExistentes.end()) {
      s.Chave = i->second;
      wExistentes.erase(i);
    } else {
      s.Chave = wChaves->GetChaveRH(wEmp, wTer, 1);
    }
  }
  std::vector<std::string> wComandos;
  // Links of this item and participant that no row uses any more (the split changed).
  for (const auto& [wCentro, wChaveRH] : wExistentes) {
    TTextoSQL w("delete from TOL_OKA_EMP_TSERAUTOFOLHA where BDCODEMP = ");
    w << wEmp << " and BDCHAVEYK = " << wChave << " and BDORDEMYK = " << wOrdem << " and BDCODTERRH = " << wTer
      << " and BDCHAVERH = " << wChaveRH << ";";
    wComandos.push_back(w.Texto());
    (void)wCentro;
  }
  const int wCid = CampoInteiro(wCab, "BDCODCID");
  const TDateTime wExecucao =
      wCab->FindField("BDDT_EXE_SERV") ? wCab->FieldByName("BDDT_EXE_SERV").AsDateTime() : TDateTime();
  const std::string wNrDoc = wCab->FindField("BDNUMDOCINI") ? wCab->FieldByName("BDNUMDOCINI").AsString() : "";
  const int wAtividade = CampoInteiro(wItem, "BDCODATVM");
  const Currency wAliqISS =
      wItem->FindField("BDALIQREDISSSER") ? wItem->FieldByName("BDALIQREDISSSER").AsCurrency() : Currency();
  for (const auto& s : wServicos) {
    TTextoSQL w(
        "update or insert into HDW_BASE_TSERVTERC (BDCODTER, BDCODEMP, BDCODSERV, BDPERCISS, BDCODATVM, BDCODCID, "
        "BDCODCENTRO, BDCODTPCC, BDCODTIPOSERV, BDDATASERV, BDDATAPAGSERV, BDVALORSERV, BDHORASERV, BDREFSERV, "
        "BDCODTIPO, BDNRDOC) values (");
    w << wTer << ", " << wEmp << ", " << s.Chave << ", " << wAliqISS << ", ";
    if (wAtividade > 0) w << wAtividade; else w << "null";
    w << ", ";
    if (wCid > 0) w << wCid; else w << "null";
    w << ", ";
    if (s.Centro > 0) w << s.Centro << ", " << s.TipoCC; else w << "null, null";
    w << ", null, ";
    w.Data(wExecucao);
    w << ", ";
    w.Data(FDataLan);
    w << ", " << s.Valor << ", '08:00:00', " << DateToRef(FDataLan) << ", 100, ";
    w.Literal(wNrDoc);
    w << ") matching (BDCODTER, BDCODEMP, BDCODSERV);";
    wComandos.push_back(w.Texto());
    TTextoSQL l(
        "update or insert into TOL_OKA_EMP_TSERAUTOFOLHA (BDCODEMP, BDCHAVEYK, BDORDEMYK, BDCODTERRH, BDCHAVERH) "
        "VALUES (");
    l << wEmp << ", " << wChave << ", " << wOrdem << ", " << wTer << ", " << s.Chave
      << ") matching (BDCODEMP, BDCHAVEYK, BDORDEMYK, BDCODTERRH, BDCHAVERH);";
    wComandos.push_back(l.Texto());
  }
  TContabilizacaoMGR* wContab = Criar_Contabilizacao(100);
  for (const auto& c : wComandos) wContab->AddInsert_Adicional(c);
  SetLimpaArrayComplemento();
}

bool TLancamentoItemServicoMGR::GetLancaServicoFolhaAutonomos(TDAOFactory* prCab, TDAOFactory* prItem,
                                                               TTipoAutonomo& prTipo, bool prAutonomoRPA,
                                                               TDAOFactory* prTerceiro, bool prContabilizaYK,
                                                               bool prContabilizaYKPJMEI, bool prEnviaLanFolha) {
  prTipo = ttaNaoAutonomo;
  if (!prCab || !prItem || !prCab->FindField("BDCNPJ")) return false;
  if (DigitosFolha(prCab->FieldByName("BDCNPJ").AsString()).size() == 11) {
    if (CampoInteiro(prCab, "BDTIPLAN") != 1 || prCab->GetTypePost() != tpIntegracao || prContabilizaYK)
      return false;
    prTipo = ttaPF;
    return true;
  }
  if (!prTerceiro || prTerceiro->IsEmpty() || !prTerceiro->FindField("BDCGCTER")) return false;
  const bool wMEI = DigitosFolha(prTerceiro->FieldByName("BDCGCTER").AsString()).size() == 14 &&
                    CampoInteiro(prTerceiro, "BDENQSIMPLESFEDTER") == 3;
  if (!wMEI || !prAutonomoRPA || !(!prContabilizaYKPJMEI || prEnviaLanFolha)) return false;
  prTipo = ttaMEI;
  return true;
}

bool TLancamentoItemServicoMGR::OnLine() {
  pCarregaATVM();
  TDAOFactory* wCab = GetParent();
  if (wCab && wCab->FindField("BDTIPLAN")) FTipoLanc = wCab->FieldByName("BDTIPLAN").AsInteger();
  FCPFParticipante = fTercCPF(CampoInteiro(wCab, "BDCODTER"));
  if (getLancarAutomaticamentePelaFolha(FValidarLancamento)) {
    // A MEI whose notes also go to the payroll product keeps its postings; their pass queues the
    // provider services once.
    if (!(fTercCNPJMEI() && FEnviaLanFolha)) {
      DeleteDadosOnLine();
      LancaAutoFolha(this);
      return true;
    }
  }
  return TLancamentoItemServico::OnLine();
}

}  // namespace escrita

namespace escrita {

TDAOFactory* TLancamentoItemServicoMGR::GetLancamentoServicoTerc() {
  if (!FLancamentoServicoTerc) {
    FLancamentoServicoTerc = folha::TLancamentoServico::CreateMgr(this, true, true);
    FLancamentoServicoTerc->CommandText(
        "select first 0 s.*, cast(null as integer) as BDINCONSISTENTE from HDW_BASE_TSERVTERC s");
    RemoveAggregateDAO(FLancamentoServicoTerc);
  }
  return FLancamentoServicoTerc;
}

TDAOFactory* TLancamentoItemServicoMGR::GetTOL_OKA_EMP_TSERAUTOFOLHA() {
  if (!FTOL_OKA_EMP_TSERAUTOFOLHA) {
    auto l = LigacaoTabela("TOL_OKA_EMP_TSERAUTOFOLHA", true, true);
    FTOL_OKA_EMP_TSERAUTOFOLHA = TDAOFactory::Create(this, l.DataModule, l.DataSet, l.Tabela, 0, l.TypePost, l.OrderField);
    FTOL_OKA_EMP_TSERAUTOFOLHA->CommandText(
        "select first 0 l.*, cast(null as integer) as BDINCONSISTENTE from TOL_OKA_EMP_TSERAUTOFOLHA l");
    RemoveAggregateDAO(FTOL_OKA_EMP_TSERAUTOFOLHA);
  }
  return FTOL_OKA_EMP_TSERAUTOFOLHA;
}

void TLancamentoItemServicoMGR::LancaServicosFolhaImportacao() {
  if (!Importando() || IsEmpty() || FLancOnLineInconsistente || FValidarLancamento) return;
  TDAOFactory* wCab = GetParent();
  if (!wCab || wCab->IsEmpty()) return;
  // An entry already stored keeps the provider services it has.
  if (wCab->InheritsFrom("TLancamentoServicoMGR") && CampoInteiro(wCab, "BDCHAVEBANCO") > 0) return;
  const int wTer = CampoInteiro(wCab, "BDCODTER");
  // The header's participant, read again only for another one.
  if (!FDaoTer) {
    FDaoTer = TSQLMGR::CreateMgr(this);
    FDaoTer->SetConexao(&Conexao());
    RemoveAggregateDAO(FDaoTer);
  }
  if (FDaoTer->IsEmpty() || CampoInteiro(FDaoTer, "BDCODTER") != wTer) {
    TTextoSQL w("select BDCODTER, BDCGCTER, BDENQSIMPLESFEDTER from TTERCEIRO where BDCODTER = ");
    w << wTer;
    FDaoTer->CommandText(w.Texto());
  }
  bool wAutonomoRPA = false;
  if (FDAOAtividadeMunicipal && GetCODATVM() > 0 &&
      FDAOAtividadeMunicipal->SearchKey("BDCODATVM", {Variant(GetCODATVM())}))
    if (TField* f = FDAOAtividadeMunicipal->FindField("BDAUTONOMORPA")) wAutonomoRPA = VerdadeiroFolha(f->AsVariant());
  TTipoAutonomo wTipo = ttaNaoAutonomo;
  if (!GetLancaServicoFolhaAutonomos(wCab, this, wTipo, wAutonomoRPA, FDaoTer, FContabilizaYK, FContabilizaYKPJMEI,
                                     FEnviaLanFolha))
    return;
  // One provider service per cost-centre row of the item, or one with its accounting value.
  std::vector<TServicoFolha> wServicos;
  if (FRateioCC && !FRateioCC->IsEmpty()) {
    for (FRateioCC->First(); !FRateioCC->Eof(); FRateioCC->Next())
      wServicos.push_back({CampoInteiro(FRateioCC, "BDCODCENTRO"), CampoInteiro(FRateioCC, "BDCODTPCC"),
                           FRateioCC->FieldByName("BDVALOR").AsCurrency()});
  } else {
    wServicos.push_back({0, 0, GetVLRCONTAB()});
  }
  std::unique_ptr<TTOL_OKA_EMP_TF100AUTOFOLHAMGR> wChaves(TTOL_OKA_EMP_TF100AUTOFOLHAMGR::CreateMgr(nullptr, false));
  wChaves->SetConexao(&Conexao());
  TDAOFactory* S = GetLancamentoServicoTerc();
  TDAOFactory* L = GetTOL_OKA_EMP_TSERAUTOFOLHA();
  auto* wServ = dynamic_cast<folha::TLancamentoServico*>(S);
  const int wEmp = GetCODEMP();
  auto wData = [&](const char* prCampo) {
    TField* f = wCab->FindField(prCampo);
    return f ? f->AsVariant() : Variant();
  };
  for (const TServicoFolha& s : wServicos) {
    const int wChaveRH = wChaves->GetChaveRH(wEmp, wTer, 1);
    S->Append();
    S->FN("BDCODTER").SetAsInteger(wTer);
    S->FN("BDCODEMP").SetAsInteger(wEmp);
    S->FN("BDCODSERV").SetAsInteger(wChaveRH);
    if (s.Centro > 0) {
      S->FN("BDCODCENTRO").SetAsInteger(s.Centro);
      S->FN("BDCODTPCC").SetAsInteger(s.TipoCC);
    }
    S->FN("BDDATASERV").SetAsVariant(wData("BDDATAEMISSAO"));
    S->FN("BDDATAPAGSERV").SetAsVariant(wData("BDDT_EXE_SERV"));
    S->FN("BDVALORSERV").SetAsCurrency(s.Valor);
    S->FN("BDHORASERV").SetAsDateTime(EncodeTime(8, 0, 0, 0));
    S->FN("BDCODTIPO").SetAsInteger(100);
    S->FN("BDNRDOC").SetAsVariant(wData("BDNUMDOCINI"));
    S->FN("BDPERCISS").SetAsCurrency(GetALIQREDISSSER());
    if (CampoInteiro(wCab, "BDCODCID") > 0) S->FN("BDCODCID").SetAsInteger(CampoInteiro(wCab, "BDCODCID"));
    if (GetCODATVM() > 0) S->FN("BDCODATVM").SetAsInteger(GetCODATVM());
    S->Post();
    if (wServ) wServ->SetTratouOnline(true);
    L->Append();
    L->FN("BDCODEMP").SetAsInteger(wEmp);
    L->FN("BDCHAVEYK").SetAsInteger(GetCHAVE());
    L->FN("BDORDEMYK").SetAsInteger(GetORDEM());
    L->FN("BDCODTERRH").SetAsInteger(wTer);
    L->FN("BDCHAVERH").SetAsInteger(wChaveRH);
    L->Post();
  }
}

}  // namespace escrita
