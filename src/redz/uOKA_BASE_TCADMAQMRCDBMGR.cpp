#include "redz/uOKA_BASE_TCADMAQMRCDBMGR.h"

#include <memory>

#include "platform/enlace/servidor/MetodosClient.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/dao/ObjListaDAOConsulta.h"
#include "platform/rtl/StrUtils.h"
#include "redz/uOKA_EMP_TREDZDB.h"

namespace escrita {

namespace {

// The columns of the registry: GetCampos reads no other name, and answers each one's empty value.
struct TColunaMaqMRC {
  const char* Nome;
  Variant Vazio;
};
const TColunaMaqMRC cColunasMaqMRC[] = {
    {"BDCODEMP", Variant(0)},   {"BDORDEMMAQ", Variant(0)}, {"BDNRMAQ", Variant(0)},
    {"BDSERIEMAQ", Variant("")}, {"BDTIPOMAQ", Variant(0)},  {"BDESPECIE", Variant("")},
    {"BDSERIE", Variant("")},    {"BDVALGTINI", Variant(0.0)},
};

}  // namespace

TOKA_BASE_TCADMAQMRCMGR* TOKA_BASE_TCADMAQMRCMGR::CreateMGR(TComponent* AOwner, bool Cadastro, bool prIntegracao,
                                                          bool prHugeFileForTpIntegracao) {
  const bool wHuge = prIntegracao && prHugeFileForTpIntegracao;
  auto* w = CriaMgrTabela<TOKA_BASE_TCADMAQMRCMGR>(
      AOwner, LigacaoTabela("OKA_BASE_TCADMAQMRC", Cadastro, prIntegracao, wHuge, "", "tbOKA_BASE_TCADMAQMRC"));
  w->SetCriarNodoTreeView(true);
  w->SetDescricaoTreeViewImportacao("Máquina MRC");
  w->SetFieldsContainerName("FCCadMaqMRC");
  if (wHuge) {
    w->SetSessaoImp(w->GetSessaoHugeFile());
    w->FGerouChaves = false;
  }
  return w;
}

bool TOKA_BASE_TCADMAQMRCMGR::Inicializa() {
  TOKA_BASE_TCADMAQMRC::Inicializa();
  FDAOMaqMRCExistentes = nullptr;
  FRespondidas.clear();
  FLastCodEmp = Variant();
  FLastWhere.clear();
  FCarregado = false;
  return true;
}

void TOKA_BASE_TCADMAQMRCMGR::SetDAOMaqMRCExistentes(const Variant& prCODEMP, const TTextoSQL& prWhere) {
  if (FCarregado && FDAOMaqMRCExistentes != nullptr && FLastCodEmp == prCODEMP && FLastWhere == prWhere.Texto())
    return;
  FLastCodEmp = prCODEMP;
  FLastWhere = prWhere.Texto();
  AdicionarListaDAOConsulta();
  if (FDAOMaqMRCExistentes == nullptr) FDAOMaqMRCExistentes = ConsultaAvulsaRedZ(this, CreateMGR(this, false, false, false));
  TTextoSQL wFiltro;
  if (!prCODEMP.IsNull()) wFiltro << "bdcodemp = " << prCODEMP.AsInteger();
  if (!prWhere.Vazio()) {
    if (!wFiltro.Vazio()) wFiltro << " and";
    wFiltro << " " << prWhere << " ";
  }
  TTextoSQL wSQL("select * from OKA_BASE_TCADMAQMRC ");
  if (!wFiltro.Vazio()) wSQL << "where " << wFiltro << " ";
  wSQL << "order by bdcodemp, bdordemmaq ";
  FDAOMaqMRCExistentes->CommandText(wSQL.Texto());
  FCarregado = true;
}

TOKA_BASE_TCADMAQMRCMGR* TOKA_BASE_TCADMAQMRCMGR::GetDAOMaqMRC(TComponent* prOwner,
                                                             TObjListaDAOConsulta* prObjListaDaoConsulta,
                                                             const Variant& prCODEMP, const TTextoSQL& prWhere) {
  return GetDAOListaConsulta<TOKA_BASE_TCADMAQMRCMGR>(
      prObjListaDaoConsulta,
      [&] {
        auto* w = ConsultaAvulsaRedZ(prOwner, CreateMGR(prOwner, false, false, false));
        w->SetObjListaDaoConsulta(prObjListaDaoConsulta);
        return w;
      },
      [&](auto* w) { w->SetDAOMaqMRCExistentes(prCODEMP, prWhere); });
}

void TOKA_BASE_TCADMAQMRCMGR::GetConsulta(const TTextoSQL& prWhere) {
  TTextoSQL w(
      "select BDCODEMP, BDORDEMMAQ, BDNRMAQ, BDSERIEMAQ, BDTIPOMAQ, BDESPECIE, BDSERIE, BDVALGTINI from "
      "OKA_BASE_TCADMAQMRC");
  if (!Trim(prWhere.Texto()).empty()) w << prWhere;
  CommandText(w.Texto());
}

Variant TOKA_BASE_TCADMAQMRCMGR::GetCampos(TComponent* prOwner, int prCODEMP, int prORDEMMAQ,
                                           const std::string& prCampoRetornar) {
  const TColunaMaqMRC* wColuna = nullptr;
  for (const auto& c : cColunasMaqMRC)
    if (SameText(c.Nome, prCampoRetornar)) wColuna = &c;
  if (wColuna == nullptr)
    throw Exception("Coluna desconhecida no cadastro de máquinas MRC: " + prCampoRetornar + ".");
  std::unique_ptr<TOKA_BASE_TCADMAQMRCMGR> w(ConsultaAvulsaRedZ(prOwner, CreateMGR(prOwner, false, false, false)));
  TTextoSQL wSQL("select ");
  wSQL.Identificador(wColuna->Nome);
  wSQL << " from OKA_BASE_TCADMAQMRC where bdCODEMP = " << prCODEMP << " and bdORDEMMAQ = " << prORDEMMAQ;
  w->CommandText(wSQL.Texto());
  if (w->IsEmpty()) return wColuna->Vazio;
  Variant v = w->Fields(0).AsVariant();
  return v.IsNull() ? wColuna->Vazio : v;
}

bool TOKA_BASE_TCADMAQMRCMGR::ExisteChaveUnica(int prCODEMP, int prNRMAQ, const std::string& prSERIEMAQ,
                                               const Variant& prORDEMMAQ) {
  std::unique_ptr<TOKA_BASE_TCADMAQMRCMGR> w(ConsultaAvulsaRedZ(this, CreateMGR(this, false, false, false)));
  TTextoSQL wSQL("select bdCODEMP, bdORDEMMAQ, bdNRMAQ, bdSERIEMAQ from OKA_BASE_TCADMAQMRC where bdCODEMP   = ");
  wSQL << prCODEMP << " and bdNRMAQ    = " << prNRMAQ << " and bdSERIEMAQ = ";
  wSQL.Literal(prSERIEMAQ);
  if (!prORDEMMAQ.IsNull()) wSQL << " and bdORDEMMAQ <> " << prORDEMMAQ.AsInteger();
  w->CommandText(wSQL.Texto());
  return !w->IsEmpty();
}

int TOKA_BASE_TCADMAQMRCMGR::GetOrdem_MaquinaMRC(int prEmp) {
  auto wCliente = TDataSnapUtil::CriaMetodosClient<TYKMetodosClient>(&Conexao());
  return wCliente->GetOrdem_MaquinaMRC(prEmp);
}

int TOKA_BASE_TCADMAQMRCMGR::GetOrdem_MaquinaMRC_Integracao(int prEmp, int prTotalRegistro) {
  if (prTotalRegistro <= 0) return 0;
  auto wCliente = TDataSnapUtil::CriaMetodosClient<TYKMetodosClient>(&Conexao());
  // The server answers the highest order of the block; the review numbers from the first.
  return wCliente->GetOrdem_MaquinaMRC_Integracao(prEmp, prTotalRegistro) - prTotalRegistro + 1;
}

void TOKA_BASE_TCADMAQMRCMGR::SetDescricoesMaquinaMRC(TDAOFactory* prDAO, TDAOFactory* prDAOCadMaqMRC,
                                                      TDBGrid* /*prGrid*/, bool /*prItens*/) {
  if (prDAO == nullptr) return;
  TField* wOrdem = prDAO->FindField("BDORDEMMAQ");
  if (wOrdem == nullptr) return;
  Variant wNrMaq(0), wSerieMaq(""), wValGTIni(0.0);
  if (prDAOCadMaqMRC != nullptr &&
      prDAOCadMaqMRC->SearchKey("BDCODEMP;BDORDEMMAQ",
                                {prDAO->FindField("BDCODEMP") ? prDAO->FieldByName("BDCODEMP").AsVariant() : Variant(),
                                 Variant(wOrdem->AsInteger())})) {
    wNrMaq = prDAOCadMaqMRC->FieldByName("BDNRMAQ").AsInteger();
    wSerieMaq = prDAOCadMaqMRC->FieldByName("BDSERIEMAQ").AsString();
    wValGTIni = prDAOCadMaqMRC->FieldByName("BDVALGTINI").AsFloat();
  }
  prDAO->Edit();
  if (TField* f = prDAO->FindField("BDNRMAQ")) f->SetAsVariant(wNrMaq);
  if (TField* f = prDAO->FindField("BDSERIEMAQ")) f->SetAsVariant(wSerieMaq);
  if (TField* f = prDAO->FindField("BDVALGTINI")) f->SetAsCurrency(Currency(wValGTIni.AsFloat()));
  if (TField* f = prDAO->FindField("BDALTORDEMMAQ")) f->SetAsInteger(0);
  prDAO->Post();
}

void TOKA_BASE_TCADMAQMRCMGR::GetInconsistenciaRegistroDAO(TInconsistencias_KVT* prLista) {
  TOKA_BASE_TCADMAQMRC::GetInconsistenciaRegistroDAO(prLista);
  if (FDAOMaqMRCExistentes == nullptr) return;
  if (!FDAOMaqMRCExistentes->SearchKey("BDCODEMP;BDNRMAQ;BDSERIEMAQ",
                                       {Variant(GetCODEMP()), Variant(GetNRMAQ()), Variant(GetSERIEMAQ())}))
    return;
  FRespondidas.insert({GetCODEMP(), GetORDEMMAQ()});
  if (!AtualizaMaquinaExistente(GetORDEMMAQ(), GetNRMAQ())) {
    Edit();
    FieldByName("bdINCONSISTENTE").SetAsInteger(2);
    Post();
  }
}

bool TOKA_BASE_TCADMAQMRCMGR::AtualizaMaquinaExistente(int prOrdem, int prNr) {
  const int wResposta = GetMsgAtualizacao();
  int wNova = wResposta;
  if (wResposta == 0 || wResposta == mrYes || wResposta == mrNo) {
    const std::string wPergunta = "Máquina MRC: ordem " + std::to_string(prOrdem) + " número " + std::to_string(prNr) +
                                  " já existe na base de dados. \rDeseja atualizá-la com os dados da importação?";
    wNova = RespostaAtualizacao(wPergunta, "BDATUMAQREDZ");
  }
  return TPlanoAcoesInconsistencia::AtualizaRegistro(wNova);
}

bool TOKA_BASE_TCADMAQMRCMGR::GravaTemporarioNaBase() {
  FErroGravacao.clear();
  if (!GetHugeFileForTpIntegracao()) return TOKA_BASE_TCADMAQMRC::GravaTemporarioNaBase();
  CommitRetanning();
  // Rolled back whole on failure: the machines stay staged and the failure is reported.
  return Executa_ScriptGravacao({"EXECUTE PROCEDURE SP_COMMIT_CADMAQMRC(" + std::to_string(FSessao) + ")"});
}

void TOKA_BASE_TCADMAQMRCMGR::GetInconsistenciaHugeFile(TInconsistencias_KVT* prLista) {
  TOKA_BASE_TCADMAQMRC::GetInconsistenciaHugeFile(prLista);
  if (GetHugeFileForTpIntegracao()) CommitRetanning();
  auto wCliente = TDataSnapUtil::CriaMetodosClient<TImportacaoYKClient>(&Conexao());
  wCliente->SetInconsistenciasMaquinaMRC(FSessao, FID_Terminal, FReferencia);
  if (!GetHugeFileForTpIntegracao() || FSessao <= 0) return;
  // A staged machine that stands for a stored one (the one its BDEDITCHAVE names, else the one of
  // its number and series, as the commit finds it) updates it on the answer a machine held in
  // memory gets; otherwise it is set aside (2) and the stored machine is left as it is. A machine
  // with a finding of the server's check stays staged for the review, unasked.
  TTextoSQL q("SELECT T.BDCODEMP, T.BDORDEMMAQ, COALESCE(T.BDNRMAQ, 0) FROM TMP_OKA_BASE_TCADMAQMRC_TEMP T WHERE "
              "T.BDSESSAO = ");
  q << FSessao
    << " AND COALESCE(T.BDINCONSISTENTE, 0) <> 2 AND NOT EXISTS (SELECT 1 FROM OKA_INCON_TCADMAQMRC I WHERE "
       "I.BDSESSAO = T.BDSESSAO AND I.BDCODEMP = T.BDCODEMP AND I.BDORDEMMAQ = T.BDORDEMMAQ) AND EXISTS (SELECT 1 "
       "FROM OKA_BASE_TCADMAQMRC C WHERE C.BDCODEMP = T.BDCODEMP AND ((T.BDEDITCHAVE IS NOT NULL AND C.BDORDEMMAQ = "
       "T.BDEDITCHAVE) OR (T.BDEDITCHAVE IS NULL AND C.BDNRMAQ = T.BDNRMAQ AND C.BDSERIEMAQ = T.BDSERIEMAQ))) "
       "ORDER BY T.BDCODEMP, T.BDORDEMMAQ";
  for (const auto& l : Conexao().ConsultaSQL(q.Texto())) {
    if (!FRespondidas.insert({l[0].AsInteger(), l[1].AsInteger()}).second) continue;
    if (AtualizaMaquinaExistente(l[1].AsInteger(), static_cast<int>(l[2].AsInt64Def()))) continue;
    TTextoSQL u("UPDATE TMP_OKA_BASE_TCADMAQMRC_TEMP SET BDINCONSISTENTE = 2 WHERE BDSESSAO = ");
    u << FSessao << " AND BDCODEMP = " << l[0].AsInteger() << " AND BDORDEMMAQ = " << l[1].AsInteger();
    Conexao().ExecSQL(u.Texto());
  }
}

std::string TOKA_BASE_TCADMAQMRCMGR::GetDeleteHugeFileForTpIntegracao() {
  // A machine with a finding of the server check stays staged for the review.
  return "DELETE FROM TMP_OKA_BASE_TCADMAQMRC_TEMP T WHERE BDSESSAO = " + std::to_string(FSessao) +
         " AND EXISTS( SELECT C.BDORDEMMAQ FROM OKA_BASE_TCADMAQMRC C WHERE C.BDCODEMP = T.BDCODEMP "
         "AND C.BDORDEMMAQ = T.BDEDITCHAVE ) AND NOT EXISTS (SELECT 1 FROM OKA_INCON_TCADMAQMRC I WHERE "
         "I.BDSESSAO = T.BDSESSAO AND I.BDCODEMP = T.BDCODEMP AND I.BDORDEMMAQ = T.BDORDEMMAQ)";
}

std::string TOKA_BASE_TCADMAQMRCMGR::GetSQLInconsistencias() {
  return "SELECT M.BDSESSAO, M.BDCODEMP, M.BDORDEMMAQ, ('Máquina MRC: ordem '||T.BDORDEMMAQ||' número '||T.BDNRMAQ||' "
         "'||I.BDDESCRICAO) BDDESCRICAO FROM OKA_INCON_TCADMAQMRC M "
         "LEFT OUTER JOIN TMP_OKA_BASE_TCADMAQMRC_TEMP T ON(T.BDSESSAO = M.BDSESSAO AND T.BDCODEMP = M.BDCODEMP AND "
         "T.BDORDEMMAQ = M.BDORDEMMAQ) "
         "LEFT OUTER JOIN TINCONSISTENCIAS I ON(I.BDCODINCONSISTENCIA = M.BDCODINCONSISTENCIA) "
         "WHERE M.BDSESSAO = " +
         std::to_string(FSessao);
}

std::string TOKA_BASE_TCADMAQMRCMGR::GetSQLInconsistencias_HugeFile() {
  return "SELECT ('Máquina MRC: ordem '||T.BDORDEMMAQ||' número '||T.BDNRMAQ||' '||I.BDDESCRICAO) BDINCONSISTENCIA, "
         "3 BDNODO, "
         "       ('WHERE BDSESSAO='||M.BDSESSAO||' AND BDCODEMP='||M.BDCODEMP||' AND BDORDEMMAQ='||M.BDORDEMMAQ||';') "
         "BDWHERE, " +
         QuotedStr(GetTableName()) +
         " BDTABLE "
         "        ,i.bdclassificacao,i.bdcodinconsistencia, null bdcodplanoonline,null BDCONDPGTO,null BDCODNAT,NULL "
         "BDCLASSIFICACAONAT "
         "FROM OKA_INCON_TCADMAQMRC M "
         "LEFT OUTER JOIN TMP_OKA_BASE_TCADMAQMRC_TEMP T ON(T.BDSESSAO = M.BDSESSAO AND T.BDCODEMP = M.BDCODEMP AND "
         "T.BDORDEMMAQ = M.BDORDEMMAQ) "
         "LEFT OUTER JOIN TINCONSISTENCIAS I ON(I.BDCODINCONSISTENCIA = M.BDCODINCONSISTENCIA) "
         "WHERE M.BDSESSAO = " +
         std::to_string(FSessao);
}

}  // namespace escrita
