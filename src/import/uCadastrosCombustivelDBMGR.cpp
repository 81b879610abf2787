/*
 * Builds the managers of a fuel station's tanks, pumps and nozzles and checks the rows an import
 * staged against those already stored. SetDAOExistentes has to load the company's stored rows
 * before GetInconsistenciaRegistroDAO runs, since without them the comparison is skipped. A staged
 * row that matches a stored one by natural key leads to an update answer, and a refusal marks the
 * row through MarcaNaoImportado. Tanks and nozzles that go on to be imported then get warnings
 * about missing or unknown links. The rest reserves blocks of new codes on the server and selects
 * single records for editing.
 */
#include "import/uCadastrosCombustivelDBMGR.h"

#include "platform/enlace/servidor/ChavesServidor.h"
#include "platform/enlace/servidor/MetodosClient.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/kvt/dao/UtilImportacao_Padrao_Treeview.h"
#include "platform/kvt/Inconsistencias_KVT.h"

namespace escrita {

namespace uCadastrosCombustivelDBMGR_ {

// The stored rows of prTabela of company prEmp (none for company 0), owned apart: a data-access
// object owned by the manager would be its child and show only the rows of its current key.
void CarregaExistentes(std::unique_ptr<TDAOFactory>& prDao, TTextoSQL::TTrecho prTabela, int prEmp) {
  // The reader is created once and kept; a later call only replaces its selection, so the manager
  // can move to another company without a new object.
  if (!prDao) prDao.reset(TDAOFactory::Create(nullptr, "dmYKEmpresaConsulta", "", std::string(prTabela.Texto()), 0,
                                              tpTable, ""));
  TTextoSQL w("select * from ");
  w << prTabela << " where BDCODEMP = " << prEmp;
  prDao->CommandText(w.Texto());
}

// A column that is absent or null counts as not marked. The absent case matters because
// BDIGNORARATUALIZACAO is no column of the stored table: only the import selection adds it.
bool Marcado(TDAOFactory& prDao, const char* prCampo) {
  const TField* f = prDao.FindField(prCampo);
  return f && !f->IsNull() && f->AsBoolean();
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
    // Adds to the table's own columns the working columns the import needs, typed by the casts and
    // null at first. The condition on a null company keeps stored tanks out, so staging starts
    // without them.
    w->CommandText(
        "select OKA_EMP_TCADTANQUE.*, cast(null as integer) as bdALTCODPROD, cast(null as varchar(200)) as bdDESCPROD, "
        "cast(null as integer) as BDORDVINCPRO, cast(null as integer) as BDORIGEMPROD, cast(null as varchar(60)) as "
        "BDCODSAIDA, cast(null as integer) as BDQTDUSADO, cast(null as boolean) as BDIGNORARATUALIZACAO, "
        "cast(null as integer) as BDEDITCHAVE, cast(null as integer) as BDINCONSISTENTE from OKA_EMP_TCADTANQUE "
        "where bdCODEMP is null");
  }
  return w;
}

void TOKA_EMP_TCADTANQUEMGR::SetDAOExistentes(int prEmp) { CarregaExistentes(FDAOExistentes, "OKA_EMP_TCADTANQUE", prEmp); }

void TOKA_EMP_TCADTANQUEMGR::GetInconsistenciaRegistroDAO(TInconsistencias_KVT* prLista) {
  TOKA_EMP_TCADTANQUE::GetInconsistenciaRegistroDAO(prLista);
  // The match is on the tank's number, not on BDCODTANQUE, so an imported tank can carry another
  // code and still be found as stored.
  if (FDAOExistentes && FDAOExistentes->SearchKey("BDCODEMP;BDNUMERO", {Variant(GetCODEMP()), Variant(GetNUMERO())})) {
    const bool wIgnora = Marcado(*this, "BDIGNORARATUALIZACAO");
    // A 13 kept from an earlier tank refuses every later stored tank without asking again.
    if (GetMsgAtualizacao() == 13) {
      MarcaNaoImportado(*this);
      return;
    }
    // A kept 14 accepts the update for the remaining tanks, so the question is skipped and only
    // the product check below is left.
    if (GetMsgAtualizacao() != 14) {
      const std::string wPergunta = "Tanque " + std::to_string(GetCODTANQUE()) +
                                    " com dados já existentes na base.\rDeseja atualizá-lo com os dados da importação!";
      // The plan's option answers this tank alone (yes 6, no 7); without a plan the user answers.
      const int wResposta = GetAssigned_DAOOKA_BASE_TACOESINCONSMGR()
                                ? GetConfAcoesInconsistenciaBool("BDATUTANQUE", 6, 7)
                                : RespostaAtualizacao(wPergunta, "BDATUTANQUE");
      // The answer stays in the manager for the next tank. After a 6 or 7 the next stored tank is
      // asked about again; after a 13 or 14 it is not.
      SetMsgAtualizacao(wResposta);
      // With BDIGNORARATUALIZACAO set, a 7 or 13 given here does not mark the row, and the tank
      // goes on to the product check.
      if ((wResposta == 7 || wResposta == 13) && !wIgnora) {
        MarcaNaoImportado(*this);
        return;
      }
    }
  }
  // The list is tested only now because the update decision above must be taken even when the
  // caller collects no warnings.
  if (!prLista) return;
  TListaPK wPK = GetObjListaPK();
  if (GetCODPROD() <= 0)
    prLista->Add_Atencao("Cadastro de tanque - código '" + std::to_string(GetCODTANQUE()) + "': produto não informado.",
                         false, &wPK, ciNenhum, nullptr, "BLOCO1=#1300");
}

int TOKA_EMP_TCADTANQUEMGR::GetCodigoTanque_Integracao(int prEmp, int prQtd) {
  return PrimeiraChaveReservada("Tanque", prEmp, prQtd);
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
  if (prIntegracao != 0) w->SetDescricaoTreeViewImportacao("Bombas");
  return w;
}

void TOKA_EMP_TCADBOMBAMGR::SetDAOExistentes(int prEmp) { CarregaExistentes(FDAOExistentes, "OKA_EMP_TCADBOMBA", prEmp); }

void TOKA_EMP_TCADBOMBAMGR::GetInconsistenciaRegistroDAO(TInconsistencias_KVT* prLista) {
  TOKA_EMP_TCADBOMBA::GetInconsistenciaRegistroDAO(prLista);
  // Pumps are matched by serial number. A pump not yet stored, or one with no stored rows loaded,
  // needs no decision and ends here.
  if (!FDAOExistentes || !FDAOExistentes->SearchKey("BDCODEMP;BDSERIE", {Variant(GetCODEMP()), Variant(GetSERIE())}))
    return;
  const std::string wPergunta = "Bomba " + std::to_string(GetCODBOMBA()) +
                                " com dados já existentes na base.\rDeseja atualizá-la com os dados da importação!";
  if (!AtualizaRegistro(RespostaAtualizacao(wPergunta, "BDATUBOMBA"))) MarcaNaoImportado(*this);
}

int TOKA_EMP_TCADBOMBAMGR::GetCodigoBomba_Integracao(int prEmp, int prQtd) {
  return PrimeiraChaveReservada("Bomba", prEmp, prQtd);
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

void TOKA_EMP_TCADBICOMGR::SetDAOExistentes(int prEmp) { CarregaExistentes(FDAOExistentes, "OKA_EMP_TCADBICO", prEmp); }

void TOKA_EMP_TCADBICOMGR::GetInconsistenciaRegistroDAO(TInconsistencias_KVT* prLista) {
  TOKA_EMP_TCADBICO::GetInconsistenciaRegistroDAO(prLista);
  const int wTanque = GetCODTANQUE(), wBomba = GetCODBOMBA();
  const std::string wPrefixo = "Bico " + std::to_string(GetCODBICO()) + " do tanque " + std::to_string(wTanque) +
                               ", bomba " + std::to_string(wBomba);
  // The natural key includes the tank and the pump, so the same nozzle number on another pump is a
  // different nozzle and raises no question.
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
  // The links are checked tank first, and each failure ends the check, so a nozzle gets at most
  // one of these warnings. With tank 0 and pump 0 only the missing tank is reported.
  if (wTanque <= 0) {
    prLista->Add_Atencao(wPrefixo + ": tanque não informado!", false, &wPK, ciNenhum, nullptr, cLocal);
    return;
  }
  // The search uses the code without the company, so the registry set by SetDaoTanques should hold
  // one company's tanks. With none set, existence is not checked.
  if (FDaoTanques && !FDaoTanques->SearchKey("BDCODTANQUE", {Variant(wTanque)})) {
    prLista->Add_Atencao(wPrefixo + ": tanque não existente.", false, &wPK, ciNenhum, nullptr, cLocal);
    return;
  }
  if (wBomba <= 0)
    prLista->Add_Atencao(wPrefixo + ": bomba não informada!", false, &wPK, ciNenhum, nullptr, cLocal);
  else if (FDaoBombas && !FDaoBombas->SearchKey("BDCODBOMBA", {Variant(wBomba)}))
    prLista->Add_Atencao(wPrefixo + ": bomba não existente!", false, &wPK, ciNenhum, nullptr, cLocal);
}

// Builds a JSON list from the grouped query and lets the shared parser turn it into the map. Tank
// 1 and pump 2 with highest code 3 give key "1-2" and value "4". A pair with no stored nozzle has
// no entry.
std::map<std::string, std::string> TOKA_EMP_TCADBICOMGR::GetListaBico(int prEmp) {
  TTextoSQL w("select BDCODTANQUE, BDCODBOMBA, max(BDCODBICO) + 1 from OKA_EMP_TCADBICO where BDCODEMP = ");
  w << prEmp << " group by BDCODTANQUE, BDCODBOMBA";
  std::string wJSON = "[";
  for (const auto& l : dmKVTConnection()->GetConexao()->ConsultaSQL(w.Texto()))
    wJSON += std::string(wJSON.size() > 1 ? "," : "") + "{\"chave\":\"" + l[0].AsString() + "-" + l[1].AsString() +
             "\",\"valor\":\"" + l[2].AsString() + "\"}";
  return TUtilImportacao_Padrao_Treeview::GetListaChavesServidor(wJSON + "]");
}

// The reservation depends only on the company, so the pumps of one company share a single run of
// seal codes. A quantity of zero or less returns 0 and reserves nothing.
int TOKA_EMP_TCADLACREMGR::GetChaveServidor(int prEmp, int /*prBomba*/, int /*prChave*/, int prQtd) {
  if (prQtd <= 0) return 0;
  return static_cast<int>(ReservaChaves(*dmKVTConnection()->GetConexao(), "Lacre", prEmp, prQtd));
}

void TOKA_EMP_TCADBICOMGR::getSelect_Edit(int prEmp, int prTanque, int prBico, int prBomba) {
  TTextoSQL w("select * from OKA_EMP_TCADBICO where BDCODEMP = ");
  w << prEmp << " and BDCODTANQUE = " << prTanque << " and BDCODBICO = " << prBico;
  // Nozzle codes are counted per tank and pump, so one code can exist on several pumps of a tank.
  // Without a pump the selection may return more than one row.
  if (prBomba > 0) w << " and bdcodbomba = " << prBomba;
  CommandText(w.Texto());
}

}  // namespace escrita
