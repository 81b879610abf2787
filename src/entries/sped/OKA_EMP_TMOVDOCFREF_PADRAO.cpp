#include "entries/sped/OKA_EMP_TMOVDOCFREF_PADRAO.h"


#include "core/uClasses_YK.h"
#include "core/uOKA_BASE_TTABDOCFISDBMGR.h"
#include "platform/enlace/servidor/MetodosClient.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

TOKA_EMP_TMOVDOCFREF_PADRAOMGR::~TOKA_EMP_TMOVDOCFREF_PADRAOMGR() {
  FDaoTerceiros = nullptr;
  FDAODocFis = nullptr;  // freed with the children
}

bool TOKA_EMP_TMOVDOCFREF_PADRAOMGR::Inicializa() {
  TOKA_EMP_TMOVDOCFREF_PADRAO::Inicializa();
  FDaoTerceiros = nullptr;
  return true;
}

TDAOFactory* TOKA_EMP_TMOVDOCFREF_PADRAOMGR::GetDAODocFis() {
  if (!FDAODocFis) {
    FDAODocFis = TOKA_BASE_TTABDOCFISMGR::CreateMgr(this);
    FDAODocFis->CommandText("select d.BDCODDOCFIS, d.BDDOCFIS, d.BDDESCDOCFIS from OKA_BASE_TTABDOCFIS d");
  }
  return FDAODocFis;
}

void TOKA_EMP_TMOVDOCFREF_PADRAOMGR::Show(TComponent* prSender) {
  AbreTelaRegistro("TfrLancamentoDocFiscalRef", prSender);
}

std::string TOKA_EMP_TMOVDOCFREF_PADRAOMGR::GetTelaGridImportacao() { return "TfrImportacaoGrid_C113"; }

void TOKA_EMP_TMOVDOCFREF_PADRAOMGR::ClickC113(TComponent* prSender, TDAOFactory* prDAOMaster) {
  ClickRegistro(StaticClassName(), prSender, prDAOMaster);
}

bool TOKA_EMP_TMOVDOCFREF_PADRAOMGR::fParticipanteInconsistente(int prCodTer) {
  TField* wAlterado = FindField("bdALTCODTER");
  if (!wAlterado || wAlterado->IsNull() || prCodTer <= 0) return false;
  TField* wCNPJ = FindField("BDCNPJ");
  auto wCliente = TDataSnapUtil::CriaMetodosClient<TKVTMetodosClient>(&Conexao());
  const std::string wResposta =
      wCliente->GetParticipanteIsValido(prCodTer, GetSessaoTable("TTERCEIROMGR"), wCNPJ ? wCNPJ->AsString() : "");
  return !TKVTMetodosClient::LeParticipanteValido(wResposta);
}

void TOKA_EMP_TMOVDOCFREF_PADRAOMGR::GetInconsistenciaRegistroDAO(TInconsistencias_KVT* prLista) {
  TOKA_EMP_TMOVDOCFREF_PADRAO::GetInconsistenciaRegistroDAO(prLista);
  if (!prLista) return;
  const TListaPK wChave = GetObjListaPK();
  const std::string wPrefixo =
      "C113 - chave " + Aspas(GetCHAVE()) + ", informação complementar " + Aspas(GetORDEMIC());
  auto wAtencao = [&](const char* prTexto) { prLista->Add_Atencao(wPrefixo + prTexto, false, &wChave); };

  const int wModelo = GetCODDOCFIS();
  if ((wModelo == 30 || wModelo == 31 || wModelo == 36 || wModelo == 37) &&
      !TChaveNFE::ValidarChaveNFE(GetCHAVENFE().AsStringDef()))
    wAtencao(": Chave NFe inválida.");

  const int wTerceiro = GetCODTER();
  if (wTerceiro <= 0 && wModelo != 34 && GetNUMDOC() != 0) wAtencao(": participante não informado.");
  if (wTerceiro > 0 && fParticipanteInconsistente(wTerceiro))
    wAtencao(": participante não existente na base ou inconsistente!");
}

void TOKA_EMP_TMOVDOCFREF_PADRAOMGR::SetChaveServidorTerceiro(TDAOFactory* prDaoTer) {
  LimpaChavesImportacao();
  if (!prDaoTer || RecordCount() == 0) return;
  for (First(); !Eof(); Next()) {
    TField* wAlt = FindField("BDALTCODTER");
    if (!wAlt || !wAlt->IsNull()) continue;
    int wCodigo = FieldByName("BDCODTER").AsInteger();
    if (wCodigo <= 0) continue;
    int wServidor = 0;
    if (prDaoTer->GetChaveImportacao(IntToStr(wCodigo), wServidor)) wCodigo = wServidor;
    Edit();
    FieldByName("BDCODTER").SetAsInteger(wCodigo);
    wAlt->SetAsInteger(1);
    Post();
  }
}

}  // namespace escrita
