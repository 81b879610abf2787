#include "import/stock/uCadastrosCombustivelDBMGR.h"

#include "core/uTCADPRO_VINCDBMGR.h"
#include "platform/enlace/servidor/ChavesServidor.h"
#include "platform/enlace/servidor/MetodosClient.h"
#include "platform/kvt/Ambiente.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/ObjListaDAOConsulta.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/kvt/dao/UtilImportacao_Padrao_Treeview.h"
#include "platform/rtl/StrUtils.h"

namespace escrita {

namespace uCadastrosCombustivelDBMGR_ {

// The stored rows of prTabela of company prEmp (none for company 0), owned apart: a data-access
// object owned by the manager would be its child and show only the rows of its current key.
void CarregaExistentes(std::unique_ptr<TDAOFactory>& prDao, TTextoSQL::TTrecho prTabela, int prEmp) {
  if (!prDao) prDao.reset(TDAOFactory::Create(nullptr, "dmYKEmpresaConsulta", "", std::string(prTabela.Texto()), 0,
                                              tpTable, ""));
  TTextoSQL w("select * from ");
  w << prTabela << " where BDCODEMP = " << prEmp;
  prDao->CommandText(w.Texto());
}

bool Marcado(TDAOFactory& prDao, const char* prCampo) {
  const TField* f = prDao.FindField(prCampo);
  return f && !f->IsNull() && f->AsBoolean();
}

// Whether prDao holds a row whose prCampo equals prCodigo (compared as text when the column is one).
bool TemCodigo(TDAOFactory& prDao, const char* prCampo, int prCodigo) {
  const TField* f = prDao.FindField(prCampo);
  if (!f) return false;
  return prDao.SearchKey(prCampo, {f->DataType() == ftString ? Variant(std::to_string(prCodigo)) : Variant(prCodigo)});
}

// The staged rows of another node of the import, by the column that refers to them; nullptr when
// the list is not set or holds no such entry.
TDAOFactory* Encenados(const std::map<std::string, TDAOFactory*>* prLista, const char* prCampo) {
  if (!prLista) return nullptr;
  auto it = prLista->find(prCampo);
  return it == prLista->end() ? nullptr : it->second;
}

bool NovoNaImportacao(TDAOFactory& prDao, const char* prCampoAlt) {
  const TField* f = prDao.FindField(prCampoAlt);
  return f && !f->IsNull() && f->AsInteger() == 1;
}

// The manager of class T the consultation list holds, or a new one in query mode loaded with the
// company's stored rows and added to it; nullptr without a list.
template <class T>
T* RegistroDaLista(TComponent* prOwner, TObjListaDAOConsulta* prLista, int prEmp) {
  return GetDAOListaConsulta<T>(
      prLista, [&] { return T::CreateMgr(prOwner, false); }, [&](T* w) { w->SetDAOExistentes(prEmp); });
}

// A staged row answered yes names the stored row it updates in BDEDITCHAVE: inside the review's
// transaction, before the rows are written, the stored row makes way for it (the confirmation
// writes the staged row under that code). Rows marked not to be imported are left alone.
void SubstituiExistentes(TDAOFactory& prDao, TTextoSQL::TTrecho prTabela, const std::vector<const char*>& prChave) {
  if (!prDao.FindField("BDEDITCHAVE") || prDao.IsEmpty()) return;
  for (prDao.First(); !prDao.Eof(); prDao.Next()) {
    const TField& e = prDao.FN("BDEDITCHAVE");
    const TField* m = prDao.FindField("BDINCONSISTENTE");
    if (e.IsNull() || (m && !m->IsNull() && m->AsInteger() != 0)) continue;
    TTextoSQL w("delete from ");
    w << prTabela << " where BDCODEMP = " << prDao.FN("BDCODEMP").AsInteger();
    for (size_t i = 0; i + 1 < prChave.size(); ++i)
      (w << " and ").Identificador(prChave[i]) << " = " << prDao.FN(prChave[i]).AsInteger();
    (w << " and ").Identificador(prChave.back()) << " = " << e.AsInteger();
    prDao.Conexao().ExecSQL(w.Texto());
  }
}

void MarcaNaoImportado(TDAOFactory& prDao) {
  prDao.Edit();
  prDao.FN("BDINCONSISTENTE").SetAsInteger(2);
  prDao.Post();
}

}  // namespace uCadastrosCombustivelDBMGR_

using namespace uCadastrosCombustivelDBMGR_;

TOKA_EMP_TCADTANQUEMGR* TOKA_EMP_TCADTANQUEMGR::CreateMgr(TComponent* prOwner, bool prCad, int prIntegracao) {
  auto* w = CriaMgrTabela<TOKA_EMP_TCADTANQUEMGR>(
      prOwner, LigacaoTabela("OKA_EMP_TCADTANQUE", prCad, prIntegracao != 0, false, "", "tbOKA_EMP_TCADTANQUE"));
  w->SetFieldsContainerName("FCTanques");
  if (prIntegracao != 0) {
    w->SetDescricaoTreeViewImportacao("Tanques");
    w->CommandText(
        "select OKA_EMP_TCADTANQUE.*, cast(null as integer) as bdALTCODPROD, cast(null as varchar(200)) as bdDESCPROD, "
        "cast(null as integer) as BDORDVINCPRO, cast(null as integer) as BDORIGEMPROD, cast(null as varchar(60)) as "
        "BDCODSAIDA, cast(null as integer) as BDQTDUSADO, cast(null as boolean) as BDIGNORARATUALIZACAO, "
        "cast(null as integer) as BDEDITCHAVE, cast(null as integer) as BDINCONSISTENTE from OKA_EMP_TCADTANQUE "
        "where bdCODEMP is null");
  }
  return w;
}

void TOKA_EMP_TCADTANQUEMGR::SetDAOExistentes(int prEmp) {
  if (TObjListaDAOConsulta* wLista = GetObjListaDaoConsulta())
    if (!wLista->GetDAO<TOKA_EMP_TCADTANQUEMGR>()) wLista->Add(this);
  CarregaExistentes(FDAOExistentes, "OKA_EMP_TCADTANQUE", prEmp);
  if (TObjListaDAOConsulta* wLista = GetObjListaDaoConsulta()) {
    FDaoCadProdutos = TCADPRO_VINCMGR::GetDAOProduto(Owner(), Variant(prEmp), wLista);
    return;
  }
  if (!FProdutosProprio) FProdutosProprio.reset(TCADPRO_VINCMGR::CreateMgr(nullptr, false));
  TTextoSQL w("select * from TCADPRO_VINC where BDCODEMP = ");
  w << prEmp << " order by BDCODEMP, BDCODPROD";
  FProdutosProprio->CommandText(w.Texto());
  FDaoCadProdutos = FProdutosProprio.get();
}

TOKA_EMP_TCADTANQUEMGR* TOKA_EMP_TCADTANQUEMGR::GetDAOTanque(TComponent* prOwner, TObjListaDAOConsulta* prLista,
                                                           int prEmp) {
  return RegistroDaLista<TOKA_EMP_TCADTANQUEMGR>(prOwner, prLista, prEmp);
}

bool TOKA_EMP_TCADTANQUEMGR::Inicializa() {
  TOKA_EMP_TCADTANQUE::Inicializa();
  FDaoCadProdutos = nullptr;
  FListaDAOInconsistencias = nullptr;
  return true;
}

void TOKA_EMP_TCADTANQUEMGR::GetInconsistenciaRegistroDAO(TInconsistencias_KVT* prLista) {
  TOKA_EMP_TCADTANQUE::GetInconsistenciaRegistroDAO(prLista);
  if (FDAOExistentes && FDAOExistentes->SearchKey("BDCODEMP;BDNUMERO", {Variant(GetCODEMP()), Variant(GetNUMERO())})) {
    const bool wIgnora = Marcado(*this, "BDIGNORARATUALIZACAO");
    if (GetMsgAtualizacao() == 13) {
      MarcaNaoImportado(*this);
      return;
    }
    if (GetMsgAtualizacao() != 14) {
      const std::string wPergunta = "Tanque " + std::to_string(GetCODTANQUE()) +
                                    " com dados já existentes na base.\rDeseja atualizá-lo com os dados da importação!";
      // The plan's option answers this tank alone (yes 6, no 7); without a plan the user answers.
      const int wResposta = GetAssigned_DAOOKA_BASE_TACOESINCONSMGR()
                                ? GetConfAcoesInconsistenciaBool("BDATUTANQUE", 6, 7)
                                : RespostaAtualizacao(wPergunta, "BDATUTANQUE");
      SetMsgAtualizacao(wResposta);
      if ((wResposta == 7 || wResposta == 13) && !wIgnora) {
        MarcaNaoImportado(*this);
        return;
      }
    }
  }
  if (!prLista) return;
  TListaPK wPK = GetObjListaPK();
  const std::string wPrefixo = "Cadastro de tanque - código '" + std::to_string(GetCODTANQUE()) + "'";
  if (GetCODPROD() <= 0) {
    prLista->Add_Atencao(wPrefixo + ": produto não informado.", false, &wPK, ciNenhum, nullptr, "BLOCO1=#1300");
  } else if (NovoNaImportacao(*this, "BDALTCODPROD")) {
    TDAOFactory* wProdutos = Encenados(FListaDAOInconsistencias, "BDCODPROD");
    if (wProdutos && !TemCodigo(*wProdutos, "BDCODPROD", GetCODPROD()))
      prLista->Add_Atencao(wPrefixo + ": produto não existente na base ou inconsistente!", false, &wPK, ciNenhum,
                           nullptr, "BLOCO1=#1300");
  }
}

int TOKA_EMP_TCADTANQUEMGR::GetCodigoTanque_Integracao(int prEmp, int prQtd) {
  return PrimeiraChaveReservada("Tanque", prEmp, prQtd);
}

void TOKA_EMP_TCADTANQUEMGR::GetConsulta(int prEmp) {
  SetCompentencia(GetRefMicro());
  TTextoSQL w(
      "select T.BDCODEMP, T.BDCODTANQUE, T.BDNUMERO, T.BDAPELIDO, T.BDCODPROD, PRO.BDDESCPROD, T.BDDTINICIOUSO, "
      "T.BDDTFIMUSO, T.BDCAPTANQUE from OKA_EMP_TCADTANQUE T LEFT OUTER JOIN TCADPRO_VINC PRO ON (PRO.BDCODEMP = "
      "T.BDCODEMP AND PRO.BDCODPROD = cast(T.BDCODPROD as varchar(60))) where T.BDCODEMP = ");
  w << prEmp << " order by T.BDCODEMP, T.BDCODTANQUE";
  CommandText(w.Texto());
}

void TOKA_EMP_TCADTANQUEMGR::getSelect_Edit(int prEmp, int prTanque) {
  TTextoSQL w("select * from OKA_EMP_TCADTANQUE where BDCODEMP = ");
  w << prEmp << " and BDCODTANQUE = " << prTanque;
  CommandText(w.Texto());
}

TOKA_EMP_TCADBOMBAMGR* TOKA_EMP_TCADBOMBAMGR::CreateMgr(TComponent* prOwner, bool prCad, int prIntegracao) {
  auto* w = CriaMgrTabela<TOKA_EMP_TCADBOMBAMGR>(
      prOwner, LigacaoTabela("OKA_EMP_TCADBOMBA", prCad, prIntegracao != 0, false, "", "tbOKA_EMP_TCADBOMBA"));
  w->SetFieldsContainerName("FCBombas");
  if (prIntegracao != 0) {
    w->SetDescricaoTreeViewImportacao("Bombas");
    // The stored key and the mark of a row not imported: a stored pump answered no is marked.
    w->CommandText(
        "select OKA_EMP_TCADBOMBA.*, cast(null as integer) as BDEDITCHAVE, cast(null as integer) as BDINCONSISTENTE "
        "from OKA_EMP_TCADBOMBA where bdCODEMP is null");
  }
  w->FOKA_EMP_TCADLACREDBMGR = TOKA_EMP_TCADLACREMGR::CreateMgr(w, prCad, prIntegracao);
  return w;
}

void TOKA_EMP_TCADBOMBAMGR::SetDAOExistentes(int prEmp) {
  if (TObjListaDAOConsulta* wLista = GetObjListaDaoConsulta())
    if (!wLista->GetDAO<TOKA_EMP_TCADBOMBAMGR>()) wLista->Add(this);
  CarregaExistentes(FDAOExistentes, "OKA_EMP_TCADBOMBA", prEmp);
}

TOKA_EMP_TCADBOMBAMGR* TOKA_EMP_TCADBOMBAMGR::GetDAOBomba(TComponent* prOwner, TObjListaDAOConsulta* prLista, int prEmp) {
  return RegistroDaLista<TOKA_EMP_TCADBOMBAMGR>(prOwner, prLista, prEmp);
}

void TOKA_EMP_TCADBOMBAMGR::GetInconsistenciaRegistroDAO(TInconsistencias_KVT* prLista) {
  TOKA_EMP_TCADBOMBA::GetInconsistenciaRegistroDAO(prLista);
  if (!FDAOExistentes || !FDAOExistentes->SearchKey("BDCODEMP;BDSERIE", {Variant(GetCODEMP()), Variant(GetSERIE())}))
    return;
  const std::string wPergunta = "Bomba " + std::to_string(GetCODBOMBA()) +
                                " com dados já existentes na base.\rDeseja atualizá-la com os dados da importação!";
  if (!AtualizaRegistro(RespostaAtualizacao(wPergunta, "BDATUBOMBA"))) MarcaNaoImportado(*this);
}

int TOKA_EMP_TCADBOMBAMGR::GetCodigoBomba_Integracao(int prEmp, int prQtd) {
  return PrimeiraChaveReservada("Bomba", prEmp, prQtd);
}

void TOKA_EMP_TCADBOMBAMGR::GetConsulta(int prEmp) {
  TTextoSQL w("select * from OKA_EMP_TCADBOMBA where BDCODEMP = ");
  w << prEmp << " order by BDCODEMP, BDCODBOMBA";
  CommandText(w.Texto());
}

void TOKA_EMP_TCADBOMBAMGR::getSelect_Edit(int prEmp, int prBomba) {
  TTextoSQL w("select * from OKA_EMP_TCADBOMBA where BDCODEMP = ");
  w << prEmp << " and BDCODBOMBA = " << prBomba;
  CommandText(w.Texto());
}

TOKA_EMP_TCADBICOMGR* TOKA_EMP_TCADBICOMGR::CreateMgr(TComponent* prOwner, bool prCad, int prIntegracao) {
  auto* w = CriaMgrTabela<TOKA_EMP_TCADBICOMGR>(
      prOwner, LigacaoTabela("OKA_EMP_TCADBICO", prCad, prIntegracao != 0, false, "", "tbOKA_EMP_TCADBICO"));
  w->SetFieldsContainerName("FCBicos");
  if (prIntegracao != 0) {
    w->SetDescricaoTreeViewImportacao("Bicos");
    w->CommandText(
        "select OKA_EMP_TCADBICO.*, cast(null as integer) as bdALTCODTANQUE, cast(null as integer) as bdALTCODBOMBA, "
        "cast(null as integer) as BDEDITCHAVE, cast(null as integer) as BDALTERCHAVE, cast(null as integer) as "
        "BDINCONSISTENTE from OKA_EMP_TCADBICO where bdCODEMP is null");
  }
  return w;
}

void TOKA_EMP_TCADBICOMGR::SetDAOExistentes(int prEmp) {
  TObjListaDAOConsulta* wLista = GetObjListaDaoConsulta();
  if (wLista && !wLista->GetDAO<TOKA_EMP_TCADBICOMGR>()) wLista->Add(this);
  CarregaExistentes(FDAOExistentes, "OKA_EMP_TCADBICO", prEmp);
  if (!wLista) return;
  // The registries of the list, loaded once per import; when they are the import's own nodes, their
  // rows are the tanks and pumps this import adds.
  TOKA_EMP_TCADTANQUEMGR* wTanques = TOKA_EMP_TCADTANQUEMGR::GetDAOTanque(Owner(), wLista, prEmp);
  TOKA_EMP_TCADBOMBAMGR* wBombas = TOKA_EMP_TCADBOMBAMGR::GetDAOBomba(Owner(), wLista, prEmp);
  FDaoTanques = wTanques->GetDAOExistentes();
  FDaoBombas = wBombas->GetDAOExistentes();
  FTanquesImportacao = wTanques->GetTypePost() == tpIntegracao ? wTanques : nullptr;
  FBombasImportacao = wBombas->GetTypePost() == tpIntegracao ? wBombas : nullptr;
}

TOKA_EMP_TCADBICOMGR* TOKA_EMP_TCADBICOMGR::GetDAOBico(TComponent* prOwner, TObjListaDAOConsulta* prLista, int prEmp) {
  return RegistroDaLista<TOKA_EMP_TCADBICOMGR>(prOwner, prLista, prEmp);
}

bool TOKA_EMP_TCADBICOMGR::Inicializa() {
  TOKA_EMP_TCADBICO::Inicializa();
  FDaoTanques = FDaoBombas = FTanquesImportacao = FBombasImportacao = nullptr;
  FListaDAOInconsistencias = nullptr;
  return true;
}

void TOKA_EMP_TCADBICOMGR::GetInconsistenciaRegistroDAO(TInconsistencias_KVT* prLista) {
  TOKA_EMP_TCADBICO::GetInconsistenciaRegistroDAO(prLista);
  const int wTanque = GetCODTANQUE(), wBomba = GetCODBOMBA();
  const std::string wPrefixo = "Bico " + std::to_string(GetCODBICO()) + " do tanque " + std::to_string(wTanque) +
                               ", bomba " + std::to_string(wBomba);
  if (FDAOExistentes &&
      FDAOExistentes->SearchKey("BDCODEMP;BDCODTANQUE;BDCODBOMBA;BDNUMERO",
                                {Variant(GetCODEMP()), Variant(wTanque), Variant(wBomba), Variant(GetNUMERO())})) {
    const std::string wPergunta = wPrefixo + " com dados já existentes na base.\rDeseja atualizá-lo com os dados da importação!";
    if (!AtualizaRegistro(RespostaAtualizacao(wPergunta, "BDATUBICO"))) {
      MarcaNaoImportado(*this);
      return;
    }
  }
  if (!prLista) return;
  TListaPK wPK = GetObjListaPK();
  const char* const cLocal = "BLOCO1=#1300";
  if (wTanque <= 0) {
    prLista->Add_Atencao(wPrefixo + ": tanque não informado!", false, &wPK, ciNenhum, nullptr, cLocal);
    return;
  }
  // A tank or pump new in this import must be among its staged ones; another, among the stored.
  TDAOFactory* wTanquesEncenados = FListaDAOInconsistencias ? Encenados(FListaDAOInconsistencias, "BDCODTANQUE")
                                                             : FTanquesImportacao;
  if (NovoNaImportacao(*this, "BDALTCODTANQUE") && (FListaDAOInconsistencias || FTanquesImportacao)) {
    if (wTanquesEncenados && !TemCodigo(*wTanquesEncenados, "BDCODTANQUE", wTanque)) {
      prLista->Add_Atencao(wPrefixo + ": tanque não existente na base ou inconsistente.", false, &wPK, ciNenhum,
                           nullptr, cLocal);
      return;
    }
  } else if (FDaoTanques && !FDaoTanques->SearchKey("BDCODTANQUE", {Variant(wTanque)})) {
    prLista->Add_Atencao(wPrefixo + ": tanque não existente.", false, &wPK, ciNenhum, nullptr, cLocal);
    return;
  }
  if (wBomba <= 0) {
    prLista->Add_Atencao(wPrefixo + ": bomba não informada!", false, &wPK, ciNenhum, nullptr, cLocal);
    return;
  }
  TDAOFactory* wBombasEncenadas = FListaDAOInconsistencias ? Encenados(FListaDAOInconsistencias, "BDCODBOMBA")
                                                           : FBombasImportacao;
  if (NovoNaImportacao(*this, "BDALTCODBOMBA") && (FListaDAOInconsistencias || FBombasImportacao)) {
    if (wBombasEncenadas && !TemCodigo(*wBombasEncenadas, "BDCODBOMBA", wBomba))
      prLista->Add_Atencao(wPrefixo + ": bomba não existente na base ou inconsistente!", false, &wPK, ciNenhum, nullptr,
                           cLocal);
  } else if (FDaoBombas && !FDaoBombas->SearchKey("BDCODBOMBA", {Variant(wBomba)})) {
    prLista->Add_Atencao(wPrefixo + ": bomba não existente!", false, &wPK, ciNenhum, nullptr, cLocal);
  }
}

std::map<std::string, std::string> TOKA_EMP_TCADBICOMGR::GetListaBico(int prEmp) {
  TTextoSQL w("select BDCODTANQUE, BDCODBOMBA, max(BDCODBICO) + 1 from OKA_EMP_TCADBICO where BDCODEMP = ");
  w << prEmp << " group by BDCODTANQUE, BDCODBOMBA";
  std::string wJSON = "[";
  for (const auto& l : dmKVTConnection()->GetConexao()->ConsultaSQL(w.Texto()))
    wJSON += std::string(wJSON.size() > 1 ? "," : "") + "{\"chave\":\"" + l[0].AsString() + "-" + l[1].AsString() +
             "\",\"valor\":\"" + l[2].AsString() + "\"}";
  return TUtilImportacao_Padrao_Treeview::GetListaChavesServidor(wJSON + "]");
}

TOKA_EMP_TCADLACREMGR* TOKA_EMP_TCADLACREMGR::CreateMgr(TComponent* prOwner, bool prCad, int prIntegracao) {
  auto* w = CriaMgrTabela<TOKA_EMP_TCADLACREMGR>(
      prOwner, LigacaoTabela("OKA_EMP_TCADLACRE", prCad, prIntegracao != 0, false, prIntegracao != 0 ? "" : "BDCODLACRE",
                             "TBOKA_EMP_TCADLACRE"));
  w->SetFieldsContainerName("FCLacres");
  w->SetTipoAgregacaoTreeView(2);
  if (prIntegracao != 0) {
    // Every seal of the company under the staged pumps: the pumps' keys are replaced at once.
    w->SetMasterFields("BDCODEMP");
    w->CommandText(
        "select OKA_EMP_TCADLACRE.*, cast(null as integer) as bdALTCODBOMBA, cast(null as integer) as BDEDITCHAVE, "
        "cast(null as integer) as BDINCONSISTENTE from OKA_EMP_TCADLACRE where bdCODEMP is null");
  }
  return w;
}

bool TOKA_EMP_TCADLACREMGR::Inicializa() {
  TOKA_EMP_TCADLACRE::Inicializa();
  FCodEmp = FCodBomba = 0;
  FDAOLacres = nullptr;
  return true;
}

void TOKA_EMP_TCADLACREMGR::SetDAOLacresExistentes(int prEmp) {
  CarregaExistentes(FLacresExistentes, "OKA_EMP_TCADLACRE", prEmp);
}

bool TOKA_EMP_TCADLACREMGR::SetChaveServidor(TDAOFactory* prPai) {
  if (!prPai || !prPai->FindField("BDCODBOMBA")) return true;
  ReapontaBombas(this, prPai);
  return true;
}

void TOKA_EMP_TCADLACREMGR::ReapontaBombas(TDAOFactory* prLacres, TDAOFactory* prPai) {
  if (!prLacres || !prPai || prLacres->IsEmpty()) return;
  const std::string wIndice = prLacres->GetIndexFieldNamesProperty();
  prLacres->SetIndexFieldNamesProperty("");
  for (prLacres->First(); !prLacres->Eof(); prLacres->Next()) {
    // A seal marked inconsistent or not imported (1, 2, 3) keeps the pump it was read with; a seal
    // of a stored pump keeps it too (its code may equal a provisional one).
    const TField* wMarca = prLacres->FindField("BDINCONSISTENTE");
    const std::string wMarcado = wMarca && !wMarca->IsNull() ? Trim(wMarca->AsString()) : std::string();
    if (wMarcado == "1" || wMarcado == "2" || wMarcado == "3" || !NovoNaImportacao(*prLacres, "BDALTCODBOMBA")) continue;
    int k = 0;
    if (prPai->GetChaveImportacao(prLacres->FN("BDCODBOMBA").AsString(), k) && k > 0) {
      prLacres->Edit();
      prLacres->FN("BDCODBOMBA").SetAsInteger(k);
      prLacres->Post();
    }
  }
  prLacres->SetIndexFieldNamesProperty(wIndice);
}

void TOKA_EMP_TCADLACREMGR::Show() {
  TPackagesUtil::CarregaFormParamsObj("TfrCadLacres", Owner(), {TObjetoTela(this)});
}

int TOKA_EMP_TCADLACREMGR::GetChaveServidor(int prEmp, int /*prBomba*/, int /*prChave*/, int prQtd) {
  if (prQtd <= 0) return 0;
  return static_cast<int>(ReservaChaves(*dmKVTConnection()->GetConexao(), "Lacre", prEmp, prQtd));
}

void TOKA_EMP_TCADBICOMGR::GetConsulta(int prEmp, int prTanque, int prBomba) {
  TTextoSQL w("select * from OKA_EMP_TCADBICO where BDCODEMP = ");
  w << prEmp << " and BDCODTANQUE = " << prTanque;
  if (prBomba > 0) w << " and BDCODBOMBA = " << prBomba;
  w << " order by BDCODEMP, BDCODTANQUE, BDCODBOMBA, BDCODBICO";
  CommandText(w.Texto());
}

void TOKA_EMP_TCADBICOMGR::getSelect_Edit(int prEmp, int prTanque, int prBico, int prBomba) {
  TTextoSQL w("select * from OKA_EMP_TCADBICO where BDCODEMP = ");
  w << prEmp << " and BDCODTANQUE = " << prTanque << " and BDCODBICO = " << prBico;
  if (prBomba > 0) w << " and bdcodbomba = " << prBomba;
  CommandText(w.Texto());
}

}  // namespace escrita

namespace escrita {

void TOKA_EMP_TCADTANQUEMGR::RTTI_AposImportacao() { SubstituiExistentes(*this, "OKA_EMP_TCADTANQUE", {"BDCODTANQUE"}); }
void TOKA_EMP_TCADBOMBAMGR::RTTI_AposImportacao() {
  SubstituiExistentes(*this, "OKA_EMP_TCADBOMBA", {"BDCODBOMBA"});
  // A staged seal that names a stored one of its stored pump makes way for it as well (it is
  // written under the stored code, whichever path writes it).
  if (FOKA_EMP_TCADLACREDBMGR && FOKA_EMP_TCADLACREDBMGR->GetTypePost() == tpIntegracao)
    SubstituiExistentes(*FOKA_EMP_TCADLACREDBMGR, "OKA_EMP_TCADLACRE", {"BDCODBOMBA", "BDCODLACRE"});
  // The seals go with the pumps written. When every pump of the run stays as stored, the new seals
  // of those pumps are written here, or they would be lost.
  TOKA_EMP_TCADLACREMGR* l = FOKA_EMP_TCADLACREDBMGR;
  if (!l || l->GetTypePost() != tpIntegracao || l->IsEmpty() || IsEmpty()) return;
  for (First(); !Eof(); Next())
    if (FN("BDINCONSISTENTE").IsNull() || FN("BDINCONSISTENTE").AsInteger() == 0) return;
  std::unique_ptr<TDAOFactory> wGrava(
      TDAOFactory::Create(nullptr, "dmYKEmpresaCadastro", "", "OKA_EMP_TCADLACRE", 0, tpTable, ""));
  wGrava->CommandText("select * from OKA_EMP_TCADLACRE where 1 = 0");
  for (l->First(); !l->Eof(); l->Next()) {
    const TField* m = l->FindField("BDINCONSISTENTE");
    if (m && !m->IsNull() && m->AsInteger() != 0) continue;
    wGrava->Append();
    for (const char* c : {"BDCODEMP", "BDCODBOMBA", "BDCODLACRE", "BDNUMERO", "BDDTLACRACAO", "BDDTFIMUSO"})
      wGrava->FN(c).SetAsVariant(l->FN(c).AsVariant());
    wGrava->Post();
  }
}
void TOKA_EMP_TCADBICOMGR::RTTI_AposImportacao() {
  SubstituiExistentes(*this, "OKA_EMP_TCADBICO", {"BDCODTANQUE", "BDCODBOMBA", "BDCODBICO"});
}

}  // namespace escrita
