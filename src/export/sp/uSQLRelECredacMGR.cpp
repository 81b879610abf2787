#include "export/sp/uSQLRelECredacMGR.h"

#include "entries/headers/DadosComplementaresPadrao.h"
#include "platform/kvt/Referencias.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/vcl/Edit_Date_Padrao_KVT.h"
#include "platform/vcl/StdCtrls.h"

namespace escrita {

TSQLRelECredacMGR::~TSQLRelECredacMGR() {
  SetCodEnqLegal(nullptr);
  SetCredAcu(nullptr);
}

TSQLRelECredacMGR* TSQLRelECredacMGR::CreateMgr(TComponent* prOwner) {
  return CriaDAO<TSQLRelECredacMGR>(prOwner, "dmKVTConsulta", "TBSQL", "TSQL", 0, tpTable, "");
}

bool TSQLRelECredacMGR::Inicializa() {
  const bool w = TIntegracao_Empresa_DataIniFim_DBMGR::Inicializa();
  SetCodEnqLegal(nullptr);
  SetCredAcu(nullptr);
  return w;
}

void TSQLRelECredacMGR::SetCodEnqLegal(TCustomEdit* prEdit) { TrocaReferencia(this, FCodEnqLegal, prEdit); }
void TSQLRelECredacMGR::SetCredAcu(TCheckBox* prCaixa) { TrocaReferencia(this, FCredAcu, prCaixa); }

void TSQLRelECredacMGR::Notification(TComponent* prComponent, TOperation prOperation) {
  TIntegracao_Empresa_DataIniFim_DBMGR::Notification(prComponent, prOperation);
  if (prOperation != opRemove) return;
  if (prComponent == FCodEnqLegal) FCodEnqLegal = nullptr;
  if (prComponent == FCredAcu) FCredAcu = nullptr;
}

TTextoSQL TSQLRelECredacMGR::GetSQLDados() const {
  TTextoSQL s(
      "select M.BDCODEMP, M.BDCHAVE, M.BDNUMDOCINI, (select first 1 X.BDNATUREZA from SP_MASCARA_CODNAT(I.BDCODNAT) X) "
      "as BDCODNAT, I.BDVLRCONTAB, e.BDVLRCREDEST, e.BDVLRCREDGER, e.BDVLRICMSOUT, e.BDALIQCREDOUT, e.BDALIQPCM, "
      "cast(e.BDALIQCREDOUT as numeric(15, 4)) / 100 * e.BDVLRICMSOUT as BDVLRCREDOUT, L.BDDESCRICAO, "
      "case when exists (select 1 from OKA_EMP_TMOVSAIITENS A where A.BDCODEMP = I.BDCODEMP and A.BDCHAVE = "
      "I.BDCHAVE and A.BDORDEM < I.BDORDEM) then 0 else 1 end as BDIMPRIMECHAVE "
      "from OKA_EMP_TMOVSAI M join OKA_EMP_TMOVSAIITENS I on (I.BDCODEMP = M.BDCODEMP and I.BDCHAVE = M.BDCHAVE) "
      "left join OKA_EMP_TMOVSAIECREDAC e on (e.BDCODEMP = I.BDCODEMP and e.BDCHAVE = I.BDCHAVE and e.BDORDEM = "
      "I.BDORDEM) left join OKA_EMP_TENQLEGAL_ECREDAC F on (F.BDCODEMP = e.BDCODEMP and F.BDCODENQLEGAL = "
      "e.BDCODENQLEGAL) left join OKA_BASE_TENQLEGAL L on (L.BDCODLEGAL = F.BDCODLEGAL) where M.BDCODEMP = ");
  s << (FCodEmp ? FCodEmp->GetCodigo() : 0);
  TEdit_Date_Padrao_KVT* wIni = GetDataIni();
  TEdit_Date_Padrao_KVT* wFim = GetDataFim();
  if (wIni && wFim && wIni->GetData() != TDateTime() && wFim->GetData() != TDateTime()) {
    s << " and M.BDDATAEMISSAO between ";
    s.Data(wIni->GetData()) << " and ";
    s.Data(wFim->GetData());
  }
  if (FCredAcu && FCredAcu->Checked()) s << " and e.BDCREDACU = true";
  const int wEnq = TDadosComplementaresPadraoMGR::GetInteiroEdit(FCodEnqLegal, 0);
  if (wEnq > 0) s << " and e.BDCODENQLEGAL = " << wEnq;
  // An exit without a situation is a regular one.
  s << " and coalesce(M.BDCODSITNF, 0) not in (2, 3, 4, 5)";
  return s;
}

void TSQLRelECredacMGR::Execute() { CommandText(GetSQLDados().Texto()); }

}  // namespace escrita
