// The screen's options the dispatcher hands the layout managers that read them itself (Betha,
// Ginfes, IPM, São Paulo, Thema, Joinville), on a copy of the template database: each code creates
// its manager and the manager holds the option the screen set; Betha without the participant edit
// is read as Abrasf.

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "NFSeDuplos.h"
#include "import/nfse/uImportacaoISSIPMDBMgr.h"
#include "import/nfse/uImportacaoNFSeComplementos.h"
#include "import/nfse/uImportacaoNFSeLeiautesProprios.h"
#include "import/nfse/uImportacaoNFSePadraoDBMgr.h"
#include "import/nfse/uImportacaoNFeSaoPauloMGR.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Encoding.h"
#include "platform/vcl/ControlesPadrao_KVT.h"
#include "platform/vcl/StdCtrls.h"
#include "support/BancoTeste.h"

using namespace escrita;
using namespace escrita::teste;

namespace ImportacaoNFSeOpcoesDespachanteTest_ {

TEST(ImportacaoNFSeOpcoesDespachante, EachCodesManagerHoldsTheScreensOptions) {
  TBancoTeste wBanco;
  PreparaBancoNFSe(wBanco.Conexao(), 4106902, 0);
  TRespondedorRoteiro wRoteiro;
  TInstalaRespondedor wInstala(wRoteiro);
  TComponent wDono(nullptr);
  // The screen: the competence chosen, the NFTS layout of São Paulo, the document number of NFTS
  // and the RPS date, the RPS number of Joinville, a participant edit.
  TRadioGroup_Padrao_KVT wData(&wDono), wNFTS(&wDono), wRPS(&wDono), wJoinville(&wDono);
  for (auto* g : {&wData, &wNFTS, &wRPS, &wJoinville}) g->Items = {"a", "b"};
  wData.SetItemIndex(1);
  wNFTS.SetItemIndex(1);
  wRPS.SetItemIndex(1);
  wJoinville.SetItemIndex(1);
  TComboBox wTpLanSP(&wDono), wTipoLan(&wDono);
  for (const char* i : {"NFS-e", "NFTS"}) wTpLanSP.Items()->Add(i);
  wTpLanSP.SetItemIndex(1);
  for (const char* i : {"Ambos", "Emitidas", "Recebidas"}) wTipoLan.Items()->Add(i);
  wTipoLan.SetItemIndex(0);
  TEdit_Codigo_Search_KVT wTerceiro(&wDono);
  const std::string a = wBanco.Arquivo() + ".ipm.txt";
  WriteFileBytes(a, "");

  struct TCaso {
    const char* Nome;
    int Codigo;
    bool Participante;  // the screen has the participant edit
    const char* Classe;
    std::function<void(TImportacaoNFSeMGR&)> Confere;
  };
  const TCaso cCasos[] = {
      {"Betha", 3, true, "TImportacaoNFSeBethaDBMgr",
       [&](TImportacaoNFSeMGR& m) {
         EXPECT_EQ(dynamic_cast<TImportacaoNFSeBethaDBMgr&>(m).GetDtEmissaoPela(), &wData);
       }},
      {"Betha without participant", 3, false, "TImportacaoNFSeAbrasfDBMgr", [](TImportacaoNFSeMGR&) {}},
      {"Ginfes", 4, true, "TImportacaoNFSeGinfesDBMgr",
       [&](TImportacaoNFSeMGR& m) {
         EXPECT_EQ(dynamic_cast<TImportacaoNFSeGinfesDBMgr&>(m).GetDtEmissaoPela(), &wData);
         if (auto* p = dynamic_cast<TObjNFSeImportXMLX*>(m.GetObjNFSeImport())) {
           EXPECT_TRUE(p->wDtCompetencia);
         }
       }},
      {"IPM", 6, true, "TImportacaoISSIPMDBMgr", [&](TImportacaoNFSeMGR& m) { EXPECT_EQ(m.GetNomeArquivo(), a); }},
      {"São Paulo", 7, true, "TImportacaoNFeSaoPauloMGR",
       [&](TImportacaoNFSeMGR& m) {
         auto& s = dynamic_cast<TImportacaoNFeSaoPauloMGR&>(m);
         EXPECT_EQ(s.GetNumNFTSDoc(), TNumNFTSDoc::NumDoc);
         EXPECT_EQ(s.GetDt_Emissao_RPS(), TDT_Emissao_RPS::RPS);
         // NFTS are the notes the company took.
         EXPECT_EQ(wTipoLan.ItemIndex(), 2);
       }},
      {"Thema", 19, true, "TImportacaoNFSeThemaDBMgr",
       [&](TImportacaoNFSeMGR& m) {
         EXPECT_EQ(dynamic_cast<TImportacaoNFSeThemaDBMgr&>(m).GetDtEmissaoPela(), &wData);
       }},
      {"Joinville", 14, true, "TImportacaoNFSeJoinvilleDBMgr",
       [&](TImportacaoNFSeMGR& m) {
         EXPECT_EQ(dynamic_cast<TImportacaoNFSeJoinvilleDBMgr&>(m).GetBuscarNumDoc(), &wJoinville);
       }},
  };
  for (const TCaso& c : cCasos) {
    SCOPED_TRACE(c.Nome);
    wTipoLan.SetItemIndex(0);
    auto* d = TImportacaoNFSePadraoDBMgr::CreateMgr(&wDono);
    d->SetCodEmp(1);
    d->SetDataIni(EncodeDate(2024, 3, 1));
    d->SetDataFim(EncodeDate(2024, 3, 31));
    d->SetDTEmissao(&wData);
    d->SetNumNFTSDoc(&wNFTS);
    d->SetDt_Emissao_RPS(&wRPS);
    d->SetBuscarNumDocJoinville(&wJoinville);
    d->SetTpLanSP(&wTpLanSP);
    d->SetTipoLan(&wTipoLan);
    if (c.Participante) d->SetTerceiroTela(&wTerceiro);
    // A file only where the manager is created with its name (the others' own reading of a file
    // would move the options it is checked by).
    d->SetArquivos(c.Codigo == 6 ? std::vector<std::string>{a} : std::vector<std::string>{});
    d->SetTipoISS(c.Codigo);
    d->setTipoImportacaoAutomatica(tiaTrovo);
    d->FTipoImportacaoAutomatica = tiaTrovo;
    try {
      d->Execute();
    } catch (const std::exception& e) {
      // A run of an empty file may fail in the layout's own reading; the manager is what is checked.
      (void)e;
    }
    TImportacaoNFSeMGR* m = d->GetDaoImportacaoISSPadrao();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->ClassName(), c.Classe);
    c.Confere(*m);
  }
  std::remove(a.c_str());
}

}  // namespace ImportacaoNFSeOpcoesDespachanteTest_
